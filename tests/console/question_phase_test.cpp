// The questions of a run on their own: they ask for the first set (and the
// matrix file name) exactly as a whole run does, then end without running
// any stage of it.
#include <gtest/gtest.h>

#include "support/dialogue_run.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::BatchFile;
using testing::BatchRunAnswers;
using testing::Count;
using testing::DialogueRunAnswers;
using testing::ParameterSet;
using testing::RunProgramWith;
using testing::RunQuestionsWith;
using testing::With;

TEST(QuestionPhase, AsksLikeAWholeRunAndRunsNoStage) {
  const ParameterSet set = With(BaseSet(), {{"Succ", "main"}});
  const std::map<std::string, std::string> files = {{"b.txt", BatchFile(set)}, {"m.txt", "capacities\n1 2\n"}};
  for (const std::string& answers : {DialogueRunAnswers(set), BatchRunAnswers(set)}) {
    const std::string withMatrix = answers.substr(0, answers.size() - 1) + "m.txt\n\n";
    const auto questions = RunQuestionsWith(withMatrix, files);
    const auto whole = RunProgramWith(withMatrix, files);
    const std::string asked = questions.console.substr(0, questions.console.rfind("Runtime of program:"));
    EXPECT_TRUE(whole.console.starts_with(asked)) << asked;
    EXPECT_NE(asked.find(" Name of matrix file (with extension)\n"), std::string::npos);
    EXPECT_EQ(Count(questions.console, "Number of species:"), 0u);
    EXPECT_EQ(Count(questions.console, "        1         2"), 0u);  // the matrix is not read
    EXPECT_TRUE(questions.console.ends_with("Runtime of program:   0hh  0min  0sec\n Press Enter to continue\n"));
    EXPECT_EQ(questions.files.at("AnalysisE.txt").find("  Areal"), std::string::npos);
  }
}

}  // namespace
}  // namespace varokin
