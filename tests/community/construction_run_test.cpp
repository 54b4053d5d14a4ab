// Whole batch runs through the construction: reproducible files, the
// distribution file read again or continued per set, the Succession file of
// several sets and the ends of a set that cannot be built.
#include <gtest/gtest.h>

#include "io/field_format.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::RunProgramWith;

// A batch file of the given 35-column lines.
std::string Batch(std::initializer_list<std::string> lines) {
  std::string text = "header\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Line(const std::string& method, const std::string& maxD, const std::string& species = "12",
                 const std::string& succ = "no") {
  return "6 4 4 1 1 1.0 " + method + " " + species + " " + maxD +
         " 0.05 1.0 0.5 0.1 rnd normal 5 3.0 1.0 4.0 2.0 1.5 2.0 rnd super 1.5 1.2 0.1 0.1 0.001 sha 0.0 rnd r " +
         succ + " 1.0";
}

const char* kGenerated = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";

TEST(ConstructionRun, TheSameSeedGivesTheSameFiles) {
  const std::string batch = Batch({Line("dep", "3.0"), Line("oct", "0.0", "12", "succ"), Line("all", "-1.0")});
  const auto first = RunProgramWith(kGenerated, {{"b.txt", batch}}, 77);
  const auto second = RunProgramWith(kGenerated, {{"b.txt", batch}}, 77);
  const auto other = RunProgramWith(kGenerated, {{"b.txt", batch}}, 78);
  ASSERT_EQ(first.files.size(), 6u);
  EXPECT_EQ(first.files, second.files);
  EXPECT_EQ(first.console, second.console);
  EXPECT_NE(first.files.at("DistributionA.txt"), other.files.at("DistributionA.txt"));
}

TEST(ConstructionRun, TheNextSetReportsTheIndividualsPlaced) {
  // For generated communities the report of a set shows the total left by
  // the set before it.
  const auto run = RunProgramWith(kGenerated, {{"b.txt", Batch({Line("lin", "0.0"), Line("lin", "0.0")})}});
  const auto lines = Lines(run.files.at("DistributionA.txt"));
  int64_t firstSet = 0;
  for (size_t i = 0; i < lines.size() && lines[i] != " "; ++i) {
    if (lines[i].size() == 83 && lines[i].rfind("SpeNo", 0) != 0) firstSet += std::stoll(lines[i].substr(38, 15));
  }
  EXPECT_GT(firstSet, 0);
  EXPECT_NE(run.console.find("; Number of individuals: " + FreeInt(firstSet)), std::string::npos);
}

TEST(ConstructionRun, AssemblagesFollowEachOtherOrTheFileIsReadAgain) {
  const std::string file =
      "title\n"
      "  3 a b c d logs 1 2 3\n"
      "*\n10\n20\n30\nend\n"
      "  2 a b c d geom 4 5 6\n"
      "*\n7\n8\nend\n";
  const std::string batch = Batch({Line("lin", "0.0"), Line("lin", "0.0"), Line("lin", "0.0")});
  const std::string first = "    10.00000    \n    20.00000    \n    30.00000    \n";
  const std::string second = "    7.000000    \n    8.000000    \n";

  // An ending beginning with "Ass": the next set takes the next assemblage,
  // and when the assemblages run out the batch ends.
  const auto next =
      RunProgramWith("s\nAss\nno\nno\nm\nAss1.txt\nyes\nb.txt\n\n", {{"Ass1.txt", file}, {"b.txt", batch}});
  const size_t at = next.console.find(first);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(next.console.find(second, at), std::string::npos);
  EXPECT_NE(next.console.find(" End of batch file reached\n"), std::string::npos);
  EXPECT_EQ(next.console.find("Model No.:    3"), std::string::npos);

  // Any other ending: every set reads the file again from its top.
  const auto again =
      RunProgramWith("s\nA\nno\nno\nm\nAss1.txt\nyes\nb.txt\n\n", {{"Ass1.txt", file}, {"b.txt", batch}});
  size_t count = 0;
  for (size_t pos = again.console.find(first); pos != std::string::npos; pos = again.console.find(first, pos + 1))
    ++count;
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(again.console.find(second), std::string::npos);
}

TEST(ConstructionRun, TheSuccessionFileKeepsEverySet) {
  const auto run = RunProgramWith(
      kGenerated, {{"b.txt", Batch({Line("lin", "3.0", "12", "succ"), Line("seq", "3.0", "12", "succ")})}});
  const auto lines = Lines(run.files.at("SuccessionA.txt"));
  size_t cleared = 0;
  for (const std::string& line : lines) cleared += line.rfind("Totally cleared cell:", 0) == 0;
  EXPECT_EQ(cleared, 2u);
}

TEST(ConstructionRun, ASetWithoutOccupiedWeightClassIsSkipped) {
  // SWDStD 0 with SWDmy 2.5 leaves every class empty.
  std::string empty = Line("lin", "3.0");
  empty.replace(empty.find(" 5 3.0 1.0 "), 11, " 5 2.5 0.0 ");
  const auto run = RunProgramWith(kGenerated, {{"b.txt", Batch({empty, Line("lin", "3.0")})}});
  EXPECT_NE(run.console.find(" Error while assigning the weight-classes\n"), std::string::npos);
  const std::string distribution = run.files.at("DistributionA.txt");
  EXPECT_NE(distribution.find(" No. of species per weight class\n \n"), std::string::npos);
  EXPECT_NE(distribution.find("SpeNo"), std::string::npos);  // the second set is built
}

TEST(ConstructionRun, AGridTooLargeForTheMachineEndsWithAMessage) {
  std::string huge = Line("lin", "3.0");
  huge.replace(0, 1, "100000");
  const auto run = RunProgramWith(kGenerated, {{"b.txt", Batch({huge})}});
  EXPECT_NE(run.console.find(
                " Not enough memory for the cell grid: Areal 100000 with 5016 species rows (Species 12, maxSa 4)\n"),
            std::string::npos);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace varokin
