// Whole-program runs in dialogue mode: the Succession file, one set only,
// answers that are garbage, and console input that ends at any question.
#include "support/dialogue_run.h"

#include <gtest/gtest.h>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::Count;
using testing::DialogueRunAnswers;
using testing::Lines;
using testing::ParameterSet;
using testing::RunProgramWith;
using testing::With;

// The fourth line of the first parameter header block of a file.
std::string HeaderValues(const std::string& file) {
  const auto lines = Lines(file);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("    DWD     SWD", 0) == 0) return lines[i + 1];
  }
  return "";
}

TEST(DialogueRun, SuccessionWordIsCutToFourCharacters) {
  const auto run = RunProgramWith(DialogueRunAnswers(With(BaseSet(), {{"Succ", "succession"}})), {});
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.files.count("SuccessionE.txt"), 1u);
  EXPECT_EQ(HeaderValues(run.files.at("SuccessionE.txt")).substr(156, 3), "suc");
  // The initial print is not asked again for a succession study.
  EXPECT_EQ(Count(run.console, " Printing the initial species distribution (yes / no)?\n"), 1u);
}

TEST(DialogueRun, SuccessionFileOnlyForAStudyOrTheInitialPrint) {
  struct Case {
    ParameterSet changes;
    bool opened;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{{"Succ", "no"}, {"PrintInitial", "no"}}, false},
           {{{"Succ", "no"}, {"PrintInitial", "yes"}}, true},
           {{{"Succ", "succ"}, {"PrintInitial", "no"}}, true},
       }) {
    const auto run = RunProgramWith(DialogueRunAnswers(With(BaseSet(), c.changes)), {});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.files.count("SuccessionE.txt"), c.opened ? 1u : 0u) << c.changes.at("Succ");
  }
}

TEST(DialogueRun, RunsOneSetWithoutSeparatorAndEnds) {
  const auto run = RunProgramWith(DialogueRunAnswers(BaseSet()), {});
  EXPECT_EQ(run.status, 0);
  const auto sample = Lines(run.files.at("SampleE.txt"));
  ASSERT_GE(sample.size(), 2u);
  EXPECT_EQ(sample[0], "Characteristics of total sample Batchfile: Manual input" + std::string(38, ' '));
  EXPECT_EQ(sample[1].rfind("  Areal", 0), 0u);  // no separator line before the block
  EXPECT_EQ(Count(run.files.at("CellsE.txt"), "  Areal   SampA"), 1u);
  EXPECT_EQ(Count(run.console, "Runtime of program:"), 1u);
  EXPECT_EQ(Count(run.console, " Length of the total grid \n"), 1u);
  EXPECT_EQ(run.console.substr(run.console.size() - 25), " Press Enter to continue\n");
}

// Answers that no question accepts, each followed by the set's own answer:
// the files are those of the clean run.
TEST(DialogueRun, GarbageBeforeEveryAnswerChangesNothing) {
  const ParameterSet set = With(BaseSet(), {{"Method", "all"},
                                            {"DFix", "0.2"},
                                            {"AreaHet", "2.0"},
                                            {"Scale1", "2.5"},
                                            {"Scale2", "1.5"},
                                            {"DWD", "normal"},
                                            {"DWDmy", "10"},
                                            {"DWDStD", "1"},
                                            {"PrintInitial", "yes"}});
  const std::string garbage = "zz\n\n,\n" + std::string(100000, 'x') + "\n-\n";
  ParameterSet noisy = set;
  for (auto& [name, answer] : noisy) {
    if (name == "FracM") {
      answer = "\n,\n" + answer;  // any word is a kind of fractal grid
    } else if (name == "DFix") {
      answer = "zz\n" + set.at("IndFac") + "\n" + answer;  // back to IndFac
    } else if (name != "Source") {
      answer = garbage + answer;
    }
  }
  const auto clean = RunProgramWith(DialogueRunAnswers(set), {}, 7);
  const auto run = RunProgramWith(DialogueRunAnswers(noisy), {}, 7);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.files, clean.files);
  EXPECT_GT(run.console.size(), clean.console.size());
  EXPECT_EQ(run.console.substr(run.console.size() - 25), " Press Enter to continue\n");
}

TEST(DialogueRun, EndOfInputAtAnyQuestionEndsCleanly) {
  const std::string answers = DialogueRunAnswers(With(BaseSet(), {{"Method", "ind"}, {"AreaHet", "1"}}));
  for (size_t cut = answers.find('\n'); cut != std::string::npos; cut = answers.find('\n', cut + 1)) {
    const auto run = RunProgramWith(answers.substr(0, cut + 1), {});
    EXPECT_EQ(run.status, 0) << cut;
  }
  const auto endless = RunProgramWith("s\nE\nno\nno\ng\nno\n" + std::string(2000, '\n') + "zz\n", {});
  EXPECT_EQ(endless.status, 0);
  EXPECT_EQ(Count(endless.console, " Length of the total grid \n"), 2u);
}

}  // namespace
}  // namespace varokin
