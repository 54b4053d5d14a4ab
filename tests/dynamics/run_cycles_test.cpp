// The flow of the cycles, driven by a scripted engine: goal, reports, limits,
// the end of a run that cannot progress and the end of one whose engine
// breaks an invariant.
#include "dynamics/run_cycles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "base/invariant_check.h"
#include "dynamics/dynamics_fixture.h"
#include "dynamics/run_dynamics.h"
#include "dynamics/run_progress.h"
#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;

// Each cell turn counts `birthsPerTurn` births; speciation runs `onSpeciation`.
class ScriptedEngine final : public DynamicsEngine {
 public:
  // The engine holds a reference to the run, so the counters it raises are the very ones RunCycles
  // reads. The run must outlive the engine, and the tests therefore declare it first.
  ScriptedEngine(DynamicsRun& run, int64_t birthsPerTurn) : run_(run), birthsPerTurn_(birthsPerTurn) {}
  // Raises the cycle's count and the run's count together: study lines print the births of one
  // cycle, the final report those of the whole run. The throw comes last, so a turn that hits the
  // limit has already counted its births.
  void CellTurn(int32_t, int32_t) override {
    run_.cycle.births += birthsPerTurn_;
    run_.totals.births += birthsPerTurn_;
    if (throwOnTurn) throw EventLimitReached{};
  }
  bool Speciation() override {
    ++speciations;
    // Calling an empty std::function would throw, so without a script the result is true, which
    // lets the run go on.
    return onSpeciation ? onSpeciation() : true;
  }
  std::optional<std::string> BrokenInvariant() const override { return broken; }
  int speciations = 0;
  std::optional<std::string> broken;
  bool throwOnTurn = false;
  std::function<bool()> onSpeciation;

 private:
  DynamicsRun& run_;
  int64_t birthsPerTurn_;
};

int CountLinesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  int count = 0;
  // A reverse search limited to position 0 can match only at the start of the line, so text
  // further in does not count.
  for (const std::string& line : lines) count += line.rfind(start, 0) == 0 ? 1 : 0;
  return count;
}

// The complete final report of a run without events, compared line by line, so the column widths
// and the closing blank line matter too.
const std::vector<std::string> kZeroReport = {"Number of births:                            0",
                                              "Number of deaths:                            0",
                                              "Number of emigrations:                       0",
                                              "Number of births after emigrations:          0",
                                              "Number of immigrations:                      0",
                                              "Number of deaths after immigrations:         0",
                                              ""};

TEST(RunProgress, CountersBeyond32BitsReachTheGoal) {
  // 40 million individuals x IndFac 100: the goal lies beyond 2^31.
  const float goal = RunGoal(40000000, 100.0f);
  // The goal of 4,000,000,000 is exactly representable as a float, so the equality in the next
  // check is not blurred by rounding.
  EXPECT_FALSE(GoalReached(3000000000, goal));
  EXPECT_TRUE(GoalReached(4000000000, goal));
  // A fiftieth of this goal is 80 million. The first call has a gap of 100 million between its
  // counts and is due; the second has only 50 million and is not.
  EXPECT_TRUE(ReportDue(4000000000, 3900000000, goal));
  EXPECT_FALSE(ReportDue(4000000000, 3950000000, goal));
  // The limit is inclusive: one billion events still pass and the next one throws.
  EXPECT_NO_THROW(CheckEventLimit(1000000000));
  EXPECT_THROW(CheckEventLimit(1000000001), EventLimitReached);
}

TEST(RunCycles, LargeRunEndsWithItsTotalsInAsterisks) {
  DynamicsFixture fixture(1, 1);
  fixture.state.pool.TotalIndividuals = 40000000;
  fixture.state.settings.IndFac = 100.0f;
  DynamicsRun run;
  // One cell means one turn per cycle, so 100 million births a turn reach the goal of 4 billion in
  // 40 cycles. Each cycle exceeds the 80 million between reports and so prints its own line.
  ScriptedEngine engine(run, 100000000);
  RunCycles(fixture.world, run, engine, fixture.reports);
  EXPECT_EQ(run.CycleNumber, 40);
  EXPECT_EQ(run.IndividualsHandled, 4000000000);
  const auto lines = fixture.ConsoleLines();
  EXPECT_EQ(CountLinesStartingWith(lines, "Cycle: "), 40);
  // The field is nine columns wide and 4000000000 has ten digits, so it is filled with asterisks
  // instead of being cut or widened.
  EXPECT_EQ(lines[39], "Cycle:      40, Individuals handled: *********");
  EXPECT_EQ(lines[40], "Number of births:                    *********");
}

TEST(RunCycles, ReportsEveryFiftiethAndSkipsSpeciationOfTheLastCycle) {
  DynamicsFixture fixture(1, 1);
  fixture.state.pool.TotalIndividuals = 1000;
  DynamicsRun run;
  // One birth per cycle makes 1000 cycles for a goal of 1000. A fiftieth is 20, which puts the
  // first line at cycle 20 and the fiftieth at cycle 1000, with the final report starting at index
  // 50.
  ScriptedEngine engine(run, 1);
  RunCycles(fixture.world, run, engine, fixture.reports);
  const auto lines = fixture.ConsoleLines();
  EXPECT_EQ(CountLinesStartingWith(lines, "Cycle: "), 50);
  EXPECT_EQ(lines[0], "Cycle:      20, Individuals handled:        20");
  EXPECT_EQ(lines[49], "Cycle:    1000, Individuals handled:      1000");
  EXPECT_EQ(engine.speciations, 999);
  EXPECT_EQ(lines[50], "Number of births:                         1000");
}

TEST(RunCycles, NoCycleWithoutWork) {
  // Either factor being zero makes the goal zero, which is reached before the first cycle; the
  // final report is still printed.
  for (const auto& [total, indFac] : {std::pair<int64_t, float>{0, 1.0f}, {100, 0.0f}}) {
    DynamicsFixture fixture(2, 1);
    fixture.state.pool.TotalIndividuals = total;
    fixture.state.settings.IndFac = indFac;
    DynamicsRun run;
    ScriptedEngine engine(run, 1);
    RunCycles(fixture.world, run, engine, fixture.reports);
    EXPECT_EQ(run.CycleNumber, 0);
    EXPECT_EQ(fixture.ConsoleLines(), kZeroReport);
  }
}

TEST(RunCycles, RunWithoutWorkStillEstimatesAndRecordsThePlacedCommunity) {
  DynamicsFixture fixture(2, 2, 2);
  fixture.Place(1, 1, 1, 3);
  fixture.Place(2, 2, 2, 1);
  fixture.state.settings.IndFac = 0.0f;
  fixture.state.settings.Succ = Padded("succ", kText4);
  fixture.lastCycle.births = 9;  // left from an earlier set
  // Goes through the whole dynamics rather than RunCycles alone, so the estimate lines come before
  // the report and the stale births in lastCycle have to be cleared even though no cycle runs.
  fixture.RunDynamics();
  std::vector<std::string> expected = {
      "Total abundance:         4, Individuals to be handled:         0",
      "Expected number of species at equlibrium:      1",
      "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  0sec"};
  expected.insert(expected.end(), kZeroReport.begin(), kZeroReport.end());
  EXPECT_EQ(fixture.ConsoleLines(), expected);
  EXPECT_EQ(
      testing::Lines(fixture.Cells()),
      (std::vector<std::string>{"      S       1       1", "      N       3       1", "  Alpha    0.00 1000.00"}));
  EXPECT_EQ(fixture.lastCycle.Sum(), 0);
  EXPECT_EQ(fixture.Succession(), "");
}

TEST(RunCycles, LimitsEndTheRunWithoutFinalReport) {
  const std::vector<std::string> speciesLimit = {" Number of new species exceeds maximum"};
  {
    // The event limit.
    DynamicsFixture fixture(2, 1);
    fixture.state.pool.TotalIndividuals = 100;
    DynamicsRun run;
    ScriptedEngine engine(run, 1);
    // The exception leaves the first cell turn and is turned into messages inside RunCycles. The
    // cycle was not completed, so its number stays 0.
    engine.throwOnTurn = true;
    RunCycles(fixture.world, run, engine, fixture.reports);
    EXPECT_EQ(fixture.ConsoleLines(),
              (std::vector<std::string>{" Number of trials exceeded maximum.",
                                        " Probably grid ill constructed having too many zero cells.",
                                        " Results might be unreliable, Return to main program."}));
    EXPECT_EQ(run.CycleNumber, 0);
  }
  {
    // 5000 species after a cycle's speciation.
    DynamicsFixture fixture(1, 1);
    fixture.state.pool.TotalIndividuals = 100;
    DynamicsRun run;
    ScriptedEngine engine(run, 100);
    // Returns true on purpose: the run has to end because of the species count itself, not because
    // speciation reported failure.
    engine.onSpeciation = [&fixture] {
      fixture.world.species = 5000;
      return true;
    };
    // Raises the goal to 300 while a cycle handles 100. With a goal of 100 the first cycle would
    // be the last, its speciation would be skipped and the script would never run.
    fixture.state.settings.IndFac = 3.0f;
    RunCycles(fixture.world, run, engine, fixture.reports);
    EXPECT_EQ(run.CycleNumber, 1);
    EXPECT_EQ(fixture.ConsoleLines(), speciesLimit);
  }
  {
    // A speciation event that finds the table full.
    DynamicsFixture fixture(1, 1);
    fixture.state.pool.TotalIndividuals = 100;
    DynamicsRun run;
    ScriptedEngine engine(run, 100);
    // The species count stays low here, so the false result alone must bring up the message.
    engine.onSpeciation = [] { return false; };
    fixture.state.settings.IndFac = 3.0f;
    RunCycles(fixture.world, run, engine, fixture.reports);
    EXPECT_EQ(fixture.ConsoleLines(), speciesLimit);
  }
}

TEST(RunCycles, CycleWithoutEventsOnAStillGridEndsTheRun) {
  // Each row has a single reason why nothing can move, with the other conditions left favourable,
  // so every reason is tested on its own.
  const struct {
    int32_t areal;
    float Disp;
    float mig;
    bool occupied;
  } cases[] = {
      {2, 0.0f, 1.0f, true},   // no dispersal
      {2, 1.0f, 0.0f, true},   // no migration
      {1, 1.0f, 1.0f, true},   // one cell
      {2, 1.0f, 1.0f, false},  // nobody left
  };
  for (const auto& c : cases) {
    DynamicsFixture fixture(c.areal, 1);
    if (c.occupied) fixture.Place(1, 1, 1, 5);
    // Set apart from the placed individuals, so the goal is positive and a cycle starts even in
    // the case where the grid is empty.
    fixture.state.pool.TotalIndividuals = 5;
    fixture.state.settings.Disp = c.Disp;
    fixture.state.settings.mig = c.mig;
    DynamicsRun run;
    // With no births the count never nears the goal; without the rule under test the loop would
    // not end.
    ScriptedEngine engine(run, 0);
    RunCycles(fixture.world, run, engine, fixture.reports);
    EXPECT_EQ(run.CycleNumber, 1);
    // The run stops before speciation, yet, unlike a run ended by a limit, it still prints the
    // final report.
    EXPECT_EQ(engine.speciations, 0);
    EXPECT_EQ(fixture.ConsoleLines(), kZeroReport);
  }
}

TEST(RunCycles, StudyRunsReportToTheSuccessionFileAndTheConsole) {
  DynamicsFixture fixture(1, 2, 1);
  fixture.Place(1, 1, 1, 3);
  fixture.Place(2, 1, 1, 1);
  fixture.state.pool.TotalIndividuals = 50;
  fixture.state.settings.Succ = Padded("main", kText4);
  DynamicsRun run;
  // Two cycles of 25 reach the goal of 50. "Ind." accumulates from 25 to 50 while the births are
  // those of one cycle. The scripted engine never touches the grid, so both cycles list the same 3
  // and 1 individuals.
  ScriptedEngine engine(run, 25);
  RunCycles(fixture.world, run, engine, fixture.reports);
  const std::string cycleLine = "Cycle:      1, Ind.:       25, Births/Deaths:      25, Immigr/Emigr:       0";
  EXPECT_EQ(fixture.ConsoleLines()[0], cycleLine);
  EXPECT_EQ(testing::Lines(fixture.Succession()),
            (std::vector<std::string>{
                cycleLine, "      1       3", "      2       1", "      S       2", "      N       4",
                "  Alpha    1.60", "Cycle:      2, Ind.:       50, Births/Deaths:      25, Immigr/Emigr:       0",
                "      1       3", "      2       1", "      S       2", "      N       4", "  Alpha    1.60"}));
}

// In a build that verifies invariants, an engine whose structures no longer
// fit the grid ends the process at the end of the pass, with what broke.
TEST(RunCycles, BrokenEngineInvariantEndsTheProcessLoudly) {
  // Without the checks the run would finish normally and the death test would fail, so such builds
  // skip it.
  if constexpr (!kVerifyInvariants) GTEST_SKIP() << "this build does not verify invariants";
  DynamicsFixture fixture(1, 1);
  fixture.state.pool.TotalIndividuals = 10;
  DynamicsRun run;
  ScriptedEngine engine(run, 1);
  engine.broken = "cell (1, 1): count ladder: a rung waits for its list";
  // The statement runs in a child process and the pattern is matched against its error output, so
  // the parentheses of the cell need escaping.
  EXPECT_DEATH(RunCycles(fixture.world, run, engine, fixture.reports),
               "^Dynamics engine invariant broken: cell \\(1, 1\\): count ladder: a rung waits for its list\n");
}

}  // namespace
}  // namespace varokin
