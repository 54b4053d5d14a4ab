// Whole batch runs through the dynamics: the Succession and Cells files of
// each study mode, the run without work, and reproducibility by seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::RunProgramWith;

// A 4 x 4 grid sampled with "lin" (units on the diagonal, the window the
// whole grid), Birth and mig 0.2, DFix 0.1, point mutation, no dispersal
// limitation.
std::string Line(const std::string& succ, const std::string& indFac, const std::string& specRate = "0.01") {
  return "4 4 4 1 1 " + indFac + " lin 6 2.0 0.05 1.0 0.5 0.1 rnd normal 5 3.0 1.0 4.0 2.0 1.5 0.0 rnd rmd 1.5 1.2 " +
         "0.2 0.2 " + specRate + " sha 0.1 rnd p " + succ + " 1.0";
}

std::string Batch(std::initializer_list<std::string> lines) {
  std::string text = "header\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const char* kGenerated = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";
const char* kPrintInitial = "s\nA\nyes\nno\ng\nyes\nb.txt\n\n";
// A rank-order distribution of three species and capacities with 1 for the
// mainland cell, 5 elsewhere.
const char* kMainland = "s\nA\nno\nno\nm\nd.txt\nno\nyes\nb.txt\nm.txt\n\n";
std::map<std::string, std::string> MainlandFiles(const std::string& batch) {
  return {
      {"b.txt", batch}, {"d.txt", "*\n30\n20\n10\n"}, {"m.txt", "capacities\n1 5 5 5\n5 5 5 5\n5 5 5 5\n5 5 5 5\n"}};
}

const std::regex kRow(R"([ A-Z0-9]{7}( [ 0-9]{7}){4})");
const std::regex kAlphaRow(R"(  Alpha( [ .0-9]{7}){4})");
const std::regex kCountsLine(R"(Births:[ 0-9]{12} Deaths:[ 0-9]{12} Immigr\.:[ 0-9]{12} Emigr\.:[ 0-9]{12})");
const std::regex kCycleLine(R"(Cycle:[ 0-9]{7}, Ind\.: [ 0-9]{8}, Births/Deaths: [ 0-9]{7}, Immigr/Emigr: [ 0-9]{7})");

// Checks a sample-state block at lines[at]: species rows, then S, N and
// Alpha. Returns the index after it.
size_t ExpectBlock(const std::vector<std::string>& lines, size_t at) {
  EXPECT_LT(at, lines.size());
  while (at < lines.size() && lines[at].rfind("      S ", 0) != 0) {
    EXPECT_TRUE(std::regex_match(lines[at], kRow)) << at << ": " << lines[at];
    ++at;
  }
  EXPECT_LT(at + 2, lines.size());
  if (at + 2 >= lines.size()) return lines.size();
  EXPECT_TRUE(std::regex_match(lines[at], kRow)) << lines[at];
  EXPECT_EQ(lines[at + 1].rfind("      N ", 0), 0u);
  EXPECT_TRUE(std::regex_match(lines[at + 1], kRow)) << lines[at + 1];
  EXPECT_TRUE(std::regex_match(lines[at + 2], kAlphaRow)) << lines[at + 2];
  return at + 3;
}

// The unit values of a row of the block.
std::vector<std::string> Values(const std::string& row) {
  std::vector<std::string> values;
  for (size_t at = 8; at + 7 <= row.size(); at += 8) values.push_back(row.substr(at, 7));
  return values;
}

// The Cells file of one set before the statistics: header, coordinates,
// the S, N and Alpha rows of the placed community, the counts line.
void ExpectCellsLayout(const std::vector<std::string>& cells) {
  ASSERT_GE(cells.size(), 11u);
  EXPECT_EQ(cells[0].rfind("  Areal", 0), 0u);
  EXPECT_EQ(cells[4], " Coordinates of Cells");
  EXPECT_EQ(cells[5], "              1       2       3       4");
  EXPECT_EQ(cells[6], "              1       2       3       4");
  EXPECT_EQ(ExpectBlock(cells, 7), 10u);
  EXPECT_TRUE(std::regex_match(cells[10], kCountsLine)) << cells[10];
}

TEST(DynamicsRun, SuccessionStudyFiles) {
  const auto run = RunProgramWith(kGenerated, {{"b.txt", Batch({Line("succ", "20.0")})}}, 11);
  ExpectCellsLayout(Lines(run.files.at("CellsA.txt")));

  const auto lines = Lines(run.files.at("SuccessionA.txt"));
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[4], "Totally cleared cell:    x-coord.:    2 y-coord.:    2");
  EXPECT_EQ(lines[5], "Partially cleared cell:  x-coord.:    3 y-coord.:    3");
  EXPECT_EQ(lines[6], " Coordinates of Cells");
  EXPECT_EQ(lines[9].rfind("Species Data, each row is the sampling of one of the", 0), 0u);
  // Cycle lines and the start of the succession, each with its block; the
  // clearing comes after the first cycle and leaves unit 2, cell (2, 2), empty.
  // The block of the community after the dynamics closes the file.
  int cycles = 0, starts = 0, finals = 0;
  for (size_t at = 10; at < lines.size();) {
    if (!std::regex_match(lines[at], kCycleLine) && lines[at] != "Start succession") {
      ++finals;
      at = ExpectBlock(lines, at);
      EXPECT_EQ(at, lines.size());
    } else if (lines[at] == "Start succession") {
      ++starts;
      EXPECT_GT(cycles, 0);
      const size_t end = ExpectBlock(lines, at + 1);
      EXPECT_EQ(Values(lines[end - 2])[1], "      0");
      at = end;
    } else {
      EXPECT_TRUE(std::regex_match(lines[at], kCycleLine)) << at << ": " << lines[at];
      ++cycles;
      at = ExpectBlock(lines, at + 1);
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finals, 1);
  EXPECT_GT(cycles, 1);
  EXPECT_NE(run.console.find("\nNumber of deaths after immigrations: "), std::string::npos);
}

TEST(DynamicsRun, MainlandStudyStartsFromTheFirstCell) {
  const auto run = RunProgramWith(kMainland, MainlandFiles(Batch({Line("main", "2.0")})), 11);
  ExpectCellsLayout(Lines(run.files.at("CellsA.txt")));
  const auto lines = Lines(run.files.at("SuccessionA.txt"));
  ASSERT_GE(lines.size(), 17u);
  EXPECT_EQ(lines[4], " Coordinates of Cells");
  EXPECT_EQ(lines[7], "Species Data, each row is the sampling of one of the    3 species");
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 8, lines.begin() + 15),
      (std::vector<std::string>{"Start colonization", "      1      30       0       0       0",
                                "      2      20       0       0       0", "      3      10       0       0       0",
                                "      S       3       0       0       0", "      N      60       0       0       0",
                                "  Alpha    0.00    0.00    0.00    0.00"}));
  EXPECT_TRUE(std::regex_match(lines[15], kCycleLine)) << lines[15];
}

TEST(DynamicsRun, InitialPrintWithoutStudyHasNoLinesFromTheDynamics) {
  const auto run = RunProgramWith(kPrintInitial, {{"b.txt", Batch({Line("no", "2.0")})}}, 11);
  const auto lines = Lines(run.files.at("SuccessionA.txt"));
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[4], " Coordinates of Cells");
  EXPECT_EQ(lines[7].rfind("Species Data", 0), 0u);
  ExpectBlock(lines, 8);
  for (const std::string& line : lines) {
    EXPECT_NE(line.rfind("Cycle", 0), 0u);
    EXPECT_NE(line.rfind("Start", 0), 0u);
  }
  EXPECT_NE(run.console.find("\nCycle:       1, Individuals handled: "), std::string::npos);
}

TEST(DynamicsRun, TheSameSeedGivesTheSameFiles) {
  const std::string batch = Batch({Line("succ", "4.0"), Line("main", "2.0", "1.0"), Line("no", "3.0", "0.2")});
  const auto first = RunProgramWith(kMainland, MainlandFiles(batch), 21);
  const auto second = RunProgramWith(kMainland, MainlandFiles(batch), 21);
  const auto other = RunProgramWith(kMainland, MainlandFiles(batch), 22);
  EXPECT_EQ(first.console, second.console);
  EXPECT_EQ(first.files, second.files);
  EXPECT_NE(first.files.at("SuccessionA.txt"), other.files.at("SuccessionA.txt"));
  // Each later set follows the one before it after a separator line.
  const std::string& cells = first.files.at("CellsA.txt");
  EXPECT_EQ(std::count(cells.begin(), cells.end(), '\n') > 30, true);
  EXPECT_NE(cells.find("\n \n  Areal"), std::string::npos);
}

}  // namespace
}  // namespace varokin
