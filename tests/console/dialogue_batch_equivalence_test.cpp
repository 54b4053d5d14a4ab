// A set typed in the dialogue gives the result files of the same set run
// from a one-line batch file with the same seed. The two paths differ only
// where they are meant to: the batch file name in the Sample file, the
// Succession file (opened by every batch set, by the dialogue only for a
// study or the initial print) and GridHet, which the dialogue does not ask
// without habitat heterogeneity. The sets avoid the other differences: grid
// sides that both "rmd" roundings agree on, and DFix 0 for the designs whose
// dialogue does not ask it.
#include <gtest/gtest.h>

#include "support/parameter_script.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::BatchRunAnswers;
using testing::DialogueRunAnswers;
using testing::InputFiles;
using testing::Lines;
using testing::ParameterSet;
using testing::ProgramRun;
using testing::RunProgramWith;
using testing::With;

// Both runs of a pair get this seed, so their random draws can agree and their files can be
// compared line by line.
constexpr int32_t kSeed = 20240611;

// GridHet in the values line below the labels of every parameter header.
void BlankGridHet(std::vector<std::string>& lines) {
  // Counted from zero: the three characters at 140 to 142 are blanked. The check for at least 143
  // characters below keeps the replacement inside the line, and a shorter line stays as it is.
  constexpr size_t kGridHetColumn = 140;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    // Searching backwards from position 0 matches only at the start of the line, so label text
    // further along a line does not count.
    if (lines[i].rfind("    DWD     SWD", 0) == 0 && lines[i + 1].size() >= kGridHetColumn + 3) {
      lines[i + 1].replace(kGridHetColumn, 3, "   ");
    }
  }
}

// Stops at the first difference, so one shifted line does not report every line after it. The
// lengths are compared only when the common part agrees, which catches a file that merely ends
// early.
void ExpectSameLines(const std::string& name, const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual) {
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] != actual[i]) {
      ADD_FAILURE() << name << " line " << i + 1 << "\n batch:    [" << expected[i] << "]\n dialogue: [" << actual[i]
                    << "]";
      return;
    }
  }
  EXPECT_EQ(expected.size(), actual.size()) << name;
}

void ExpectSameResults(const std::string& label, const ParameterSet& set) {
  SCOPED_TRACE(label);
  const ProgramRun batch = RunProgramWith(BatchRunAnswers(set), InputFiles(set, true), kSeed);
  const ProgramRun dialogue = RunProgramWith(DialogueRunAnswers(set), InputFiles(set, false), kSeed);
  // A failed ASSERT leaves only this helper, not the test that called it. Each test here makes
  // this its single call, so nothing runs on after a failed program run.
  ASSERT_EQ(batch.status, 0);
  ASSERT_EQ(dialogue.status, 0);
  // Proves that the batch run reached its set. Without it, a batch that ran nothing and wrote no
  // files would leave the loop below with nothing to compare.
  ASSERT_NE(batch.console.find("Model No.:    1"), std::string::npos) << batch.console;
  ASSERT_EQ(batch.console.find("Error"), std::string::npos) << batch.console;
  ASSERT_EQ(dialogue.console.find("Error"), std::string::npos) << dialogue.console;

  // Any Succ answer but "no" counts as a study. Either half of the condition alone is enough for
  // the dialogue to open the Succession file.
  const bool studyOrPrint = set.at("Succ") != "no" || set.at("PrintInitial") == "yes";
  const std::map<std::string, std::string> inputs = InputFiles(set, true);
  for (const auto& [name, contents] : batch.files) {
    // Names handed to the batch run are its inputs, not results, so they are left out of the
    // comparison.
    if (inputs.count(name) != 0) continue;
    if (name == "SuccessionE.txt" && !studyOrPrint) {
      EXPECT_EQ(dialogue.files.count(name), 0u);
      continue;
    }
    ASSERT_EQ(dialogue.files.count(name), 1u) << name;
    std::vector<std::string> expected = Lines(contents);
    if (name == "SampleE.txt") {
      ASSERT_FALSE(expected.empty());
      // Both names fill 50 characters: 5 for "b.txt" plus 45 blanks, 12 for "Manual input" plus
      // 38. The batch line is checked before it is overwritten, so the swap cannot hide a wrong
      // one.
      EXPECT_EQ(expected[0], "Characteristics of total sample Batchfile: b.txt" + std::string(45, ' '));
      expected[0] = "Characteristics of total sample Batchfile: Manual input" + std::string(38, ' ');
    }
    // Only the batch side is blanked. The dialogue's file must therefore hold three blanks in that
    // column by itself.
    if (std::stof(set.at("AreaHet")) == 0.0f) BlankGridHet(expected);
    ExpectSameLines(name, expected, Lines(dialogue.files.at(name)));
  }
  // The loop above starts from the batch files and cannot see a file that only the dialogue wrote;
  // this one finds it.
  for (const auto& [name, contents] : dialogue.files) {
    if (inputs.count(name) == 0) {
      EXPECT_EQ(batch.files.count(name), 1u) << name;
    }
  }
}

TEST(DialogueBatchEquivalence, SequentialDesign) { ExpectSameResults("seq", BaseSet()); }

TEST(DialogueBatchEquivalence, DependentDesignWithSuccessionStudy) {
  ExpectSameResults("dep", With(BaseSet(), {{"Method", "dep"},
                                            {"maxSa", "20"},
                                            {"Succ", "succ"},
                                            {"DWD", "rnd"},
                                            {"DWDmy", "0.0"},
                                            {"SpecM", "p"},
                                            {"Disp", "0.5"}}));
}

TEST(DialogueBatchEquivalence, IndependentDesignWithInitialPrint) {
  ExpectSameResults(
      "ind",
      With(BaseSet(),
           {{"Method", "ind"}, {"DFix", "0.3"}, {"PrintInitial", "yes"}, {"DivInd", "simp"}, {"Dfluc", "-1.0"}}));
}

// AreaHet is not zero here, so GridHet is asked and its column is compared without blanking.
TEST(DialogueBatchEquivalence, OctaveDesignWithSuperpositionHabitat) {
  ExpectSameResults("oct", With(BaseSet(), {{"Method", "oct"},
                                            {"Areal", "12"},
                                            {"maxSa", "6"},
                                            {"DWD", "normal"},
                                            {"DWDmy", "10.0"},
                                            {"DWDStD", "1.0"},
                                            {"AreaHet", "2.0"},
                                            {"FracM", "super"},
                                            {"Scale1", "1.5"},
                                            {"Scale2", "3.0"},
                                            {"RndHet", "fix"},
                                            {"GridHet", "rnd"},
                                            {"PrintGrid", "yes"}}));
}

TEST(DialogueBatchEquivalence, DiagonalDesign) {
  ExpectSameResults("lin", With(BaseSet(), {{"Method", "lin"},
                                            {"DWD", "logn"},
                                            {"DWDmy", "1.0"},
                                            {"DWDStD", "0.1"},
                                            {"SWD", "logn"},
                                            {"DivInd", "evar"},
                                            {"Aggreg", "0.0"}}));
}

// The "rmd" dialogue takes the next power of two plus one, so side 16 becomes 17. Scale1 2.5 lies
// between 2 and 3 and is kept as typed.
TEST(DialogueBatchEquivalence, AllCellsWithRmdHabitat) {
  ExpectSameResults("all", With(BaseSet(), {{"Method", "all"},
                                            {"Areal", "16"},
                                            {"DFix", "0.2"},
                                            {"DWD", "linear"},
                                            {"DWDmy", "1.0"},
                                            {"AreaHet", "5.0"},
                                            {"FracM", "rmd"},
                                            {"Scale1", "2.5"},
                                            {"Scale2", "1.5"},
                                            {"PrintGrid", "yes"}}));
}

// With source "m" the dialogue skips the species number and the weight distributions, so both
// paths must fill in those header values alike without an answer.
TEST(DialogueBatchEquivalence, ModelDistributionFile) {
  ExpectSameResults("m", With(BaseSet(), {{"Source", "m"}, {"Method", "dep"}}));
}

}  // namespace
}  // namespace varokin
