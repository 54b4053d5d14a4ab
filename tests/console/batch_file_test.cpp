// Batch runs end to end: decoding, rescale, the checks with their messages,
// the echo, the header blocks and the end of the batch file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::RunProgramWith;

// First line of every batch text below. A file that holds nothing else still reaches the end of
// the batch, so this line is passed over and not decoded as a set.
const char* kHeader = "  Areal   SampA  maxSa   minSa  StepSa    IndFac  Method ...\n";

// A valid set; each test changes the columns it is about.
std::vector<std::string> ValidColumns() {
  // The 35 tokens stand in column order, so column n is element n - 1. Column 22 is 0.000, which
  // keeps the grid at its given side of 20 although column 24 is rmd; tests that want a rescale
  // must raise column 22.
  return {"20",         "10",         "10",    "1",     "3",     "1.0",    "lin",   "20",    "10.000",
          "0.00000001", "0.000",      "0.500", "0.010", "power", "normal", "6",     "3.000", "1.000",
          "0.900",      "0.000",      "2.000", "0.000", "rnd",   "rmd",    "2.000", "1.500", "0.014",
          "0.014",      "0.00000010", "sha",   "0.20",  "fix",   "r",      "no",    "0"};
}

// Takes any number of columns, so a caller can pass fewer than 35 to get a short line. The newline
// is part of the result, and tests that append tokens must take it off first.
std::string Line(const std::vector<std::string>& columns) {
  std::string line;
  for (const auto& column : columns) line += "  " + column;
  return line + "\n";
}

// Columns count from 1, as in the case tables. The index is not checked, so column must lie in 1
// to 35; 0 would turn into a huge unsigned index.
std::string With(int column, const std::string& token) {
  auto columns = ValidColumns();
  columns[static_cast<size_t>(column - 1)] = token;
  return Line(columns);
}

// One answer a line, consumed in the order of the prompts, so a prompt added or dropped in the
// program shifts every later answer. b.txt must match the key of the file handed to
// RunProgramWith, and the A recurs in the names of the result files.
const std::string kAnswers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";

// The search resumes one character after each hit, so overlapping occurrences count too. The texts
// looked for here cannot overlap themselves.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BatchRun, ThreeLinesRunToTheEndOfTheFile) {
  const std::string batch = kHeader + Line(ValidColumns()) + Line(ValidColumns()) + Line(ValidColumns());
  const auto run = RunProgramWith(kAnswers, {{"b.txt", batch}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.console, "Model No.:"), 3u);
  // The match holds only while the reported runtime stays below one second, so the sets must
  // remain small.
  EXPECT_NE(run.console.find(" End of batch file reached\nRuntime of program:   0hh  0min  0sec\n"), std::string::npos);
  for (const char* name : {"DistributionA.txt", "CellsA.txt", "AnalysisA.txt", "SampleA.txt", "SuccessionA.txt"}) {
    ASSERT_EQ(run.files.count(name), 1u) << name;
  }
  // With these answers no grid file is written; a new default output would show up here.
  EXPECT_EQ(run.files.count("GridA.txt"), 0u);
  const std::string& distribution = run.files.at("DistributionA.txt");
  EXPECT_EQ(Lines(distribution)[0], " Characteristics of whole community");
  EXPECT_EQ(Count(distribution, "  Areal   SampA"), 3u);
  // Three blocks but only two separators: the blank line stands between blocks, and the first
  // block follows the file's heading directly.
  EXPECT_EQ(Count(distribution, "\n \n  Areal   SampA"), 2u);
  EXPECT_EQ(Count(run.files.at("AnalysisA.txt"), "  Areal   SampA"), 3u);
  // The file name fills a field of 50 characters: 5 for b.txt and 45 blanks.
  EXPECT_EQ(Lines(run.files.at("SampleA.txt"))[0],
            "Characteristics of total sample Batchfile: b.txt" + std::string(45, ' '));
}

// Column 22 above 0 turns the rescale on. The side 20 has a base 2 logarithm of about 4.32,
// rounded to 4, which gives 16 + 1 = 17. The echo shows the set after that step: the area is 17,
// and the minimum density of 0.00000001 has become 0.003460208, which is 1 / (17 * 17), one
// individual on the whole grid.
TEST(BatchRun, EchoOfTheSet) {
  const auto run = RunProgramWith(kAnswers, {{"b.txt", kHeader + With(22, "5.0")}});
  const std::string echo =
      "Gridsize rescaled to    17 x   17\n"
      "Runtime of program:   0hh  0min  0sec\n"
      " \n"
      "Model No.:    1\n" +
      std::string(78, '-') +
      "\n"
      "      10        1        3     1.00          lin     0.20            2.000 rmd\n"
      "      10       17       20   10.000  0.003460208    0.000    0.500   0.010 fix\n"
      " power    normal         6    3.000        1.000   0.0000    0.900   0.000 no  \n"
      "   5.000    0.000    2.000    0.000        0.014 0.01400000    rnd    sha  r  \n" +
      std::string(78, '-') + "\n";
  // The block is compared as one string, so a change in a width, a blank or the order of lines
  // fails the test and prints the whole console.
  EXPECT_NE(run.console.find(echo), std::string::npos) << run.console;
}

// Each check, failed on the third line: the message with its value, and the
// results of the first two sets kept.
TEST(BatchRun, EveryCheckPrintsItsMessage) {
  // Some values fail only against their neighbours: 30 for the sample side exceeds the area of 20
  // and is reported as an area error, and 11 exceeds the maximum sample size of 10. The word
  // normalized is refused although its message shows normal, so the check sees more of the token
  // than the six characters printed. Power fails by its capital letter alone.
  const struct {
    int column;
    std::string token;
    std::string message;
  } cases[] = {
      {2, "30", " Error while reading area:  30"},
      {3, "0", " Error while reading max. sample size:   0"},
      {4, "11", " Error while reading min. sample size:  11"},
      {5, "11", " Error while reading step width:  11"},
      {6, "0", " Error while reading the number of replicates   0.00"},
      {7, "SEQ", " Error while reading method of sampling: SEQ"},
      {8, "-5", " Error while reading No. species:  -5"},
      {10, "20.0", " Error while reading min. density:  20.00000"},
      {11, "-2.0", " Error while reading type of density fluct.:   -2.00"},
      {12, "1.5", " Error while reading mean of density fluct.:    1.50"},
      {13, "-0.5", " Error while reading standard deviation of density fluct.:   -0.50"},
      {14, "Power", " Error while reading DWD distribution: Power "},
      {15, "normalized", " Error while reading SWD distribution: normal"},
      {16, "60", " Error while reading No. of weight classes: 60"},
      {17, "0.5", " Error while reading mean of SWD:  0.50"},
      {18, "51.0", " Error while reading standard deviation of SWD: 51.00"},
      {31, "2.0", " Error while reading the cell density variability 2.00"},
      {19, "64.0", " Error while reading mean of DWD:   64.00"},
      {20, "-1.0", " Error while reading standard deviation  of DWD:   -1.00"},
      {21, "500.0", " Error while reading aggregation:  500.00"},
      {22, "-1.0", " Error while reading degree of areal heterogeneity:   -1.00"},
      {25, "0.5", " Error while reading the first fractal coefficient:    0.50"},
      {26, "0", " Error while reading the second fractal coefficient:    0.00"},
      {27, "1.5", " Error while reading the birth rate:    1.50"},
      {28, "-1.0", " Error while reading coefficient of the mig rate:   -1.00"},
      {29, "-1.0", " Error while reading coefficient of the speciation rate:   -1.00"},
      {30, "SIMP", " Error while reading diversity index: SIMP  "},
      {23, "yes", " Error while reading fixed heterogeneity: yes"},
      {32, "ran", " Error while reading fixed grid heterogeneity: ran"},
      {34, "yes", " Error while reading succesion option: yes"},
      {33, "q", " Error while reading mode of speciation: q  "},
      {35, "1.5", " Error while reading dispersion parameter:    1.50"},
  };
  for (const auto& c : cases) {
    auto columns = ValidColumns();
    if (c.column == 19) columns[15] = "6";  // E = 63.99993 with six classes
    const std::string bad = With(c.column, c.token);
    const std::string batch = kHeader + Line(ValidColumns()) + Line(ValidColumns()) + bad;
    const auto run = RunProgramWith(kAnswers, {{"b.txt", batch}});
    // The runtime line must follow the message at once, which shows that a failed check ends the
    // run instead of passing on to another set.
    EXPECT_NE(run.console.find(c.message + "\nRuntime of program:"), std::string::npos)
        << "column " << c.column << "\n"
        << run.console.substr(run.console.size() > 400 ? run.console.size() - 400 : 0);
    // The model number is printed only for a set that passed its checks, so 2 means that both
    // valid lines ran and the third did not.
    EXPECT_EQ(Count(run.console, "Model No.:"), 2u) << c.column;
    EXPECT_EQ(Count(run.files.at("DistributionA.txt"), "  Areal   SampA"), 2u) << c.column;
  }
}

// A second decimal point makes the token unreadable. The message gives the token in 50 characters,
// then the whole batch line after one blank, without its newline and filled up to 512 characters.
TEST(BatchRun, UnreadableTokenEndsWithTheTokenAndTheLine) {
  const std::string bad = With(6, "1.0.0");
  const auto run = RunProgramWith(kAnswers, {{"b.txt", kHeader + bad}});
  const std::string token = "1.0.0" + std::string(45, ' ');
  std::string buffer = bad.substr(0, bad.size() - 1);
  buffer.resize(512, ' ');
  EXPECT_NE(run.console.find(" Error while reading program settings: " + token + "\n " + buffer + "\nRuntime"),
            std::string::npos);
  EXPECT_EQ(Count(run.console, "Model No.:"), 0u);
}

TEST(BatchRun, NumberFormsOutsideTheNotationNeverReachARun) {
  // A token the notation cannot read ends with the token; one it reads
  // beyond a column's range ends with the check's message; never a run.
  const auto unreadable = [](const std::string& token) {
    // The token may have at most 50 characters; a longer one would make the unsigned difference
    // wrap and ask for an enormous string.
    return " Error while reading program settings: " + token + std::string(50 - token.size(), ' ');
  };
  // Number forms meet two barriers. Text that is no number, or is too large for the type, stops at
  // decoding; the rest is decoded and then fails a range check. 1e-50 becomes 0 and fails just as
  // a plain 0 does. Values too wide for their field print as asterisks, and the tiny negative rate
  // prints as -0.00 but is still refused for being negative.
  const struct {
    int column;
    std::string token;
    std::string message;
  } cases[] = {
      {6, "nan", unreadable("nan")},
      {6, "NaN", unreadable("NaN")},
      {6, "inf", unreadable("inf")},
      {6, "-inf", unreadable("-inf")},
      {6, "1.0e40", unreadable("1.0e40")},  // beyond single precision
      {6, "1e42", unreadable("1e42")},      // 1e39 with the three implied decimals
      {6, "1,5", unreadable("1,5")},
      {6, "0x10", unreadable("0x10")},
      {1, "1e3", unreadable("1e3")},  // no exponent in an integer column
      {1, "+-1", unreadable("+-1")},
      {6, "1e-50", " Error while reading the number of replicates   0.00"},  // too small: 0
      {11, "1e40", " Error while reading type of density fluct.: *******"},  // 1e37
      {21, "1.0E38", " Error while reading aggregation: *******"},
      {29, "-1D-3", " Error while reading coefficient of the speciation rate:   -0.00"},
  };
  for (const auto& c : cases) {
    const auto run = RunProgramWith(kAnswers, {{"b.txt", kHeader + With(c.column, c.token)}});
    EXPECT_NE(run.console.find(c.message + "\n"), std::string::npos)
        << c.token << "\n"
        << run.console.substr(run.console.size() > 600 ? run.console.size() - 600 : 0);
    // The bad line is the first set of its file, so no earlier set can have printed this text.
    EXPECT_EQ(Count(run.console, "Number of species:"), 0u) << c.token;
  }
}

TEST(BatchRun, ImpliedDecimalsShortLinesAndLimits) {
  // IndFac 100 reads 0.1; Dfluc -1 reads -0.001; a short line keeps the
  // columns it does not supply; 51 tokens end the run without a message.
  auto columns = ValidColumns();
  // Without a decimal point the last three digits are decimals: 100 is read as 100 / 1000 = 0.1,
  // and -1 as -0.001.
  columns[5] = "100";
  columns[10] = "-1";
  const std::string first = Line(columns);
  // Columns 31 to 35 are left out, so the second set takes them from the line before it.
  std::vector<std::string> shortColumns(columns.begin(), columns.begin() + 30);
  const std::string second = Line(shortColumns);
  std::string tooMany = Line(ValidColumns());
  tooMany.pop_back();
  // The newline was removed above so that the additions stay on the same line: 35 + 16 = 51
  // tokens, one more than a line may hold.
  for (int i = 0; i < 16; ++i) tooMany += " 1";
  tooMany += "\n";
  const auto run = RunProgramWith(kAnswers, {{"b.txt", kHeader + first + second + tooMany}});
  EXPECT_EQ(Count(run.console, "Model No.:"), 2u);
  EXPECT_NE(run.console.find("     0.10          lin"), std::string::npos);
  EXPECT_NE(run.console.find("   -0.001"), std::string::npos);
  // The overlong line stops the batch by itself, so even the usual end message is missing.
  EXPECT_EQ(run.console.find("End of batch file reached"), std::string::npos);
}

// The logarithm is rounded, not the side: 90 gives about 6.49, hence 64 + 1 = 65, while 91 gives
// about 6.51, hence 128 + 1 = 129. The sample side of 129 in the first case passes only because
// the rescale comes before the checks; with super the area stays 100 and the same sample is
// refused.
TEST(BatchRun, RescaleFollowsTheNearestPowerOfTwo) {
  const struct {
    std::string areal, fracM, areaHet, sampA;
    std::string expected;  // rescale line, or empty for none
    bool rejected;
  } cases[] = {
      {"100", "rmd", "5.0", "129", "Gridsize rescaled to   129 x  129", false},
      {"90", "rmd", "5.0", "10", "Gridsize rescaled to    65 x   65", false},
      {"91", "rmd", "5.0", "10", "Gridsize rescaled to   129 x  129", false},
      {"100", "super", "5.0", "129", "", true},
      {"100", "rmd", "0.0", "10", "", false},
      // A side without a logarithm becomes the smallest grid, then fails its check.
      {"0", "rmd", "5.0", "10", "Gridsize rescaled to     2 x    2", true},
      {"-7", "rmd", "5.0", "10", "Gridsize rescaled to     2 x    2", true},
  };
  for (const auto& c : cases) {
    auto columns = ValidColumns();
    columns[0] = c.areal;
    columns[1] = c.sampA;
    columns[23] = c.fracM;
    columns[21] = c.areaHet;
    const auto run = RunProgramWith(kAnswers, {{"b.txt", kHeader + Line(columns)}});
    // With no expected text the search is for Gridsize itself, which must then be absent;
    // otherwise the exact rescale line must be present.
    EXPECT_EQ(run.console.find(c.expected.empty() ? "Gridsize" : c.expected) != std::string::npos, !c.expected.empty())
        << c.areal << " " << c.fracM;
    EXPECT_EQ(run.console.find("Error while reading area:") != std::string::npos, c.rejected) << c.areal;
  }
}

TEST(BatchRun, HostileLinesEndCleanly) {
  // Binary bytes: an unreadable first column. A 10 MB line: only its first
  // 300 columns are read, 51 tokens there end the run without a message.
  std::string binary = "\x01\x02\xff\x80 7 7\n";
  // Each token takes three characters, so the 300 columns that are read hold about 100 tokens,
  // well over the limit.
  std::string huge;
  while (huge.size() < 10u * 1024 * 1024) huge += "12 ";
  huge += "\n";
  const auto binaryRun = RunProgramWith(kAnswers, {{"b.txt", kHeader + binary}});
  EXPECT_NE(binaryRun.console.find(" Error while reading program settings: \x01\x02\xff\x80"), std::string::npos);
  const auto hugeRun = RunProgramWith(kAnswers, {{"b.txt", kHeader + huge}});
  // Too many tokens count as an ordinary end: the status is 0 although no set ran.
  EXPECT_EQ(hugeRun.status, 0);
  EXPECT_EQ(Count(hugeRun.console, "Model No.:"), 0u);
  EXPECT_EQ(hugeRun.console.find("End of batch file reached"), std::string::npos);
}

TEST(BatchRun, HeaderOnlyAndUnopenableFile) {
  // Only b.txt is supplied, so missing.txt cannot be opened and the name is asked for again; the
  // answers need one extra line for it.
  const auto empty = RunProgramWith("s\nA\nno\nno\ng\nyes\nmissing.txt\nb.txt\n\n", {{"b.txt", kHeader}});
  EXPECT_NE(empty.console.find(" Name of batchfile (with extension)?\n Name of batchfile (with extension)?\n"),
            std::string::npos);
  EXPECT_NE(empty.console.find(" End of batch file reached\n"), std::string::npos);
  // Without any set the analysis file still holds its heading, 12 lines in all.
  EXPECT_EQ(Lines(empty.files.at("AnalysisA.txt")).size(), 12u);
  // A blank line ends the batch there.
  const auto blank =
      RunProgramWith(kAnswers, {{"b.txt", kHeader + Line(ValidColumns()) + "\n" + Line(ValidColumns())}});
  // The valid line after the blank one is never reached, so a single model runs.
  EXPECT_EQ(Count(blank.console, "Model No.:"), 1u);
}

}  // namespace
}  // namespace varokin
