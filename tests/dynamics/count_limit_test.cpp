// A species' count in a cell never passes 2,147,483,647: the change that
// would do it is refused, and a run that reaches it ends the program with a
// message, alike with both engines, keeping the results of the earlier sets.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/cell_grid.h"
#include "dynamics/dynamics_fixture.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;
using testing::ProgramRun;
using testing::RunProgramWith;

constexpr int32_t kMostCount = std::numeric_limits<int32_t>::max();
constexpr const char* kMessage = " Number of individuals too large to simulate\n";

TEST(CountLimit, GridRefusesACountBeyondTheLimitAndKeepsEverything) {
  CellGrid grid;
  grid.Allocate(2, 1);
  grid.Set(1, 1, 1, kMostCount - 1);
  grid.Set(2, 1, 1, 5);
  grid.Add(1, 1, 1, 1);  // exactly the limit is a count
  EXPECT_EQ(grid.Count(1, 1, 1), kMostCount);
  EXPECT_THROW(grid.Add(1, 1, 1, 1), CountLimitReached);
  EXPECT_EQ(grid.Count(1, 1, 1), kMostCount);
  EXPECT_EQ(grid.CellTotal(1, 1), int64_t{kMostCount} + 5);
  EXPECT_EQ(grid.SpeciesTotal(1), kMostCount);
  EXPECT_EQ(grid.GridTotal(), int64_t{kMostCount} + 5);
  grid.Add(1, 1, 1, -1);  // and it can fall again
  EXPECT_EQ(grid.Count(1, 1, 1), kMostCount - 1);
}

// Runs the sets with both engines: the same console and files, the message
// followed by the common end sequence instead of the final report, and no
// count written as a wrapped negative number.
ProgramRun ExpectStoppedAlike(const std::string& answers, const std::map<std::string, std::string>& files,
                              int32_t seed) {
  const ProgramRun reference = RunProgramWith(answers, files, seed, {}, EngineKind::reference);
  const ProgramRun fast = RunProgramWith(answers, files, seed, {}, EngineKind::fast);
  EXPECT_EQ(fast.console, reference.console);
  EXPECT_EQ(fast.files, reference.files);
  const size_t message = fast.console.find(kMessage);
  EXPECT_NE(message, std::string::npos) << fast.console;
  EXPECT_NE(fast.console.find("Runtime of program:", message), std::string::npos);
  EXPECT_EQ(fast.console.find("Number of births:", message), std::string::npos);
  for (const auto& [name, contents] : fast.files) EXPECT_EQ(contents.find("-2147483648"), std::string::npos) << name;
  EXPECT_EQ(fast.status, 0);
  return fast;
}

// The mainland cell starts at the largest count (a capacity of
// 2,147,483,647 times an abundance of 1): its first emigration birth would
// pass the limit. The set before it keeps its results.
TEST(CountLimit, MainlandCellAtTheLimitStopsTheRun) {
  const std::string mainland =
      "2 2 1 1 1 1.0 lin 1 1.0 0.0 0.0 0.5 0.0 rnd normal 6 3.0 1.0 0.9 0.0 0.0 0.0 fix super 2.0 1.5 0.1 0.5 0.0 sha "
      "0.0 fix r main 1.0\n";
  const std::map<std::string, std::string> alone = {
      {"d.txt", "*\n1\n"}, {"m.txt", "capacities\n2147483647 5\n5 5\n"}, {"b.txt", "header\n" + mainland}};
  ExpectStoppedAlike("s\nA\nno\nno\nm\nd.txt\nno\nyes\nb.txt\nm.txt\n\n", alone, 3);

  std::map<std::string, std::string> second = alone;
  second["b.txt"] = "header\n" + std::string(mainland).replace(mainland.find("main"), 4, "no  ") + mainland;
  const ProgramRun run = ExpectStoppedAlike("s\nA\nno\nno\nm\nd.txt\nno\nyes\nb.txt\nm.txt\n\n", second, 3);
  EXPECT_NE(run.console.find("Number of births:"), std::string::npos);
  EXPECT_NE(run.files.at("SampleA.txt").find("SpeNo"), std::string::npos);
}

// The generated set of a single cell holding just under the limit (the
// batch line "1 1 1 1 1 0.001 lin 1 2.14748E9 0.0 -1.0 ... 0.00001 0.0 0.0
// sha 0.0 fix r no 0.0"), taken from the state its placement leaves, which
// takes two billion placing steps: the births of the first turn, all made
// before any death, would push the cell over the limit. The dynamics stop at
// the birth that would pass it, with both engines.
TEST(CountLimit, CellNearTheLimitStopsAtTheBirthThatWouldPassIt) {
  for (EngineKind engine : {EngineKind::fast, EngineKind::reference}) {
    DynamicsFixture fixture(1, 1);
    fixture.Place(1, 1, 1, 2147480064);  // trunc of the target 2.14748E9
    fixture.state.settings.Birth = 0.00001f;
    fixture.state.settings.IndFac = 0.001f;
    fixture.state.engine = engine;
    EXPECT_TRUE(fixture.Fails([&] { fixture.RunDynamics(); }));
    EXPECT_EQ(fixture.set->grid.Count(1, 1, 1), kMostCount);
    const std::vector<std::string> console = fixture.ConsoleLines();
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.back(), " Number of individuals too large to simulate");
  }
}

}  // namespace
}  // namespace varokin
