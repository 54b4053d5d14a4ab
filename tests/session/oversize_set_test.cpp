// Parameter sets whose arrays could never fit into a machine: the set ends
// the program with one line naming the value, the results of the earlier
// sets stay in the result files, and nothing is allocated.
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
using testing::With;

// A set's changes from the base set and the value its message must name.
struct Case {
  ParameterSet changes;
  const char* named;
};

// The line of the set's memory message, or "" when there is none.
std::string MemoryMessage(const std::string& console) {
  const size_t at = console.find(" Not enough memory for ");
  if (at == std::string::npos) return "";
  return console.substr(at, console.find('\n', at) - at);
}

// The parameter line of a set's batch file (its second line).
std::string ParameterLine(const ParameterSet& set) {
  const std::string file = BatchFile(set);
  return file.substr(file.find('\n') + 1);
}

TEST(OversizeSet, BatchLineEndsAfterTheEarlierSets) {
  const ParameterSet first = BaseSet();
  const std::string answers = BatchRunAnswers(first);
  const auto oneSet = RunProgramWith(answers, {{"b.txt", BatchFile(first)}}, 3);
  for (const Case& c : std::initializer_list<Case>{
           {{{"Areal", "1000000"}}, "Areal 1000000"},
           {{{"Areal", "9999999"}, {"SampA", "9999999"}, {"maxSa", "9999999"}, {"Method", "dep"}}, "Areal 9999999"},
           // The mainland matrix is read before the set's arrays.
           {{{"Areal", "9999999"}, {"Succ", "main"}}, "the mainland matrix: Areal 9999999"},
       }) {
    const std::string batch = BatchFile(first) + ParameterLine(With(first, c.changes));
    const auto run = RunProgramWith(answers + "m.txt\n", {{"b.txt", batch}, {"m.txt", "capacities\n1 1\n"}}, 3);
    EXPECT_EQ(run.status, 0);
    const std::string message = MemoryMessage(run.console);
    EXPECT_NE(message.find(c.named), std::string::npos) << run.console;
    EXPECT_NE(run.console.find(message + "\nRuntime of program:"), std::string::npos) << message;
    EXPECT_TRUE(run.console.ends_with(" Press Enter to continue\n"));
    EXPECT_EQ(Count(run.console, "Model No.:"), 2u);
    // The files hold the first set's results as a run of that set alone
    // leaves them.
    for (const auto& [name, contents] : oneSet.files) {
      if (name != "b.txt") {
        EXPECT_EQ(run.files.at(name), contents) << name << " " << c.named;
      }
    }
  }
}

TEST(OversizeSet, DialogueValuesBeyondAnyMachine) {
  for (const Case& c : std::initializer_list<Case>{
           {{{"Species", "2147483647"}}, "Species 2147483647"},
           {{{"Areal", "40000"}, {"SampA", "40000"}, {"Method", "dep"}, {"maxSa", "1000000000"}}, "maxSa 1000000000"},
           {{{"Areal", "2147483647"}}, "Areal 2147483647"},
       }) {
    const auto run = RunProgramWith(DialogueRunAnswers(With(BaseSet(), c.changes)), {});
    EXPECT_EQ(run.status, 0);
    const std::string message = MemoryMessage(run.console);
    EXPECT_NE(message.find(c.named), std::string::npos) << c.named << "\n" << message;
    EXPECT_NE(run.console.find(message + "\nRuntime of program:"), std::string::npos) << message;
    EXPECT_TRUE(run.console.ends_with(" Press Enter to continue\n"));
    EXPECT_EQ(run.files.at("AnalysisE.txt").find("  Areal"), std::string::npos);  // no header block written
  }
}

}  // namespace
}  // namespace varokin
