// The reference engine's turn of a cell: births and deaths, the migration
// step and its events, on small hand-built grids.
#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/engine_rules.h"
#include "dynamics/run_dynamics.h"
#include "io/text_field.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;

// The value of a line of the final report.
int64_t ReportValue(const std::string& console, const std::string& label) {
  const size_t at = console.find(label);
  return at == std::string::npos ? -1 : std::stoll(console.substr(at + 37, 9));
}

// The turn of cell (x, y) counts no event and draws no random number.
void ExpectNoEventsAndNoDraws(DynamicsFixture& fixture, int32_t x, int32_t y) {
  DynamicsRun run;
  EngineRules engine(fixture.world, run, EngineKind::reference);
  const int32_t seed = fixture.state.random.Seed();
  engine.CellTurn(x, y);
  EXPECT_EQ(run.cycle.Sum(), 0);
  EXPECT_EQ(fixture.state.random.Seed(), seed);
}

TEST(ReferenceEngine, BirthsAndDeathsOfATurn) {
  const struct {
    int32_t size;
    float Birth;
    int64_t events;  // births, and as many deaths
  } cases[] = {
      {5, 0.0f, 1},                // n = 0: still one birth and one death
      {1, 0.3f, 1},                // a cell of one: size 2, then 1 again
      {1, 0.5f, 2},                // n = 1 (halves away from zero): sizes 2, 3, 2, 1
      {3, 1.0f, 4}, {7, 0.5f, 5},  // n = round(3.5) = 4
  };
  for (const auto& c : cases) {
    DynamicsFixture fixture(2, 3);
    fixture.Place(2, 1, 2, c.size);
    fixture.state.settings.Birth = c.Birth;
    fixture.state.settings.mig = 1.0f;  // no migration all the same: Disp is 0
    DynamicsRun run;
    EngineRules engine(fixture.world, run, EngineKind::reference);
    RandomStream expected = fixture.state.random;
    engine.CellTurn(1, 2);
    EXPECT_EQ(run.cycle.births, c.events) << c.size << " " << c.Birth;
    EXPECT_EQ(run.cycle.deaths, c.events);
    EXPECT_EQ(run.totals.births, c.events);
    EXPECT_EQ(run.totals.deaths, c.events);
    EXPECT_EQ(run.speciationBirths, c.events);
    EXPECT_EQ(run.cycle.emigrations + run.cycle.immigrations + run.cycle.sourceBirths, 0);
    EXPECT_EQ(fixture.CellSize(1, 2), c.size);
    // One draw per pick, none for migration.
    for (int64_t i = 0; i < 2 * c.events; ++i) expected.Uniform();
    EXPECT_EQ(fixture.state.random.Seed(), expected.Seed());
  }
}

TEST(ReferenceEngine, EmptyCellHasNoTurn) {
  DynamicsFixture fixture(2, 2);
  fixture.Place(1, 2, 2, 4);
  fixture.state.settings.Disp = 1.0f;
  fixture.state.settings.mig = 1.0f;
  ExpectNoEventsAndNoDraws(fixture, 1, 1);
}

TEST(ReferenceEngine, GridOfOneCellHasNoMigration) {
  DynamicsFixture fixture(1, 2);
  fixture.Place(1, 1, 1, 4);
  fixture.state.settings.Disp = 0.5f;
  fixture.state.settings.mig = 1.0f;
  DynamicsRun run;
  EngineRules engine(fixture.world, run, EngineKind::reference);
  RandomStream expected = fixture.state.random;
  engine.CellTurn(1, 1);
  EXPECT_EQ(run.cycle.Sum(), 2);
  expected.Uniform();
  expected.Uniform();
  EXPECT_EQ(fixture.state.random.Seed(), expected.Seed());
}

TEST(ReferenceEngine, NoMigrationWithoutMigrationRate) {
  // Deaths of earlier cells would make I positive; E = 0 ends the turn first.
  DynamicsFixture fixture(2, 2);
  fixture.Place(1, 1, 1, 4);
  fixture.Place(2, 2, 2, 4);
  fixture.state.settings.Disp = 1.0f;
  DynamicsRun run;
  run.cycle.deaths = 5;
  EngineRules engine(fixture.world, run, EngineKind::reference);
  engine.CellTurn(1, 1);
  EXPECT_EQ(run.cycle.emigrations + run.cycle.immigrations + run.cycle.sourceBirths, 0);
  EXPECT_EQ(run.totals.births, 1);
}

TEST(ReferenceEngine, EmigrantsLeaveAndEveryOtherCellStaysEmpty) {
  // DFix 0: E = N1 x mig = 3 emigrants, each followed by a compensating death
  // in its destination, which empties it again. I = 3, but no source is left:
  // the uniform kernel's search ends the turn instead of searching forever.
  // The Gaussian kernel gives up after its bound of attempts.
  for (const float Disp : {1.0f, 0.5f}) {
    DynamicsFixture fixture(2, 2);
    fixture.Place(1, 1, 1, 10);
    RunSettings& p = fixture.state.settings;
    p.Disp = Disp;
    p.mig = 0.3f;
    DynamicsRun run;
    EngineRules engine(fixture.world, run, EngineKind::reference);
    engine.CellTurn(1, 1);
    EXPECT_EQ(run.totals.births, 1) << Disp;
    EXPECT_EQ(run.totals.deaths, 1);
    EXPECT_EQ(run.totals.emigrations, 3);
    EXPECT_EQ(run.totals.birthsAfterEmigrations, 3);
    EXPECT_EQ(run.totals.immigrations, 3);
    EXPECT_EQ(run.totals.deathsAfterImmigrations, 3);
    EXPECT_EQ(run.cycle.births, 4);
    EXPECT_EQ(run.cycle.deaths, 4);
    EXPECT_EQ(run.cycle.sourceBirths, 0);
    EXPECT_EQ(fixture.CellSize(1, 1), 10);
    EXPECT_EQ(fixture.GridSize(), 10);
  }
}

TEST(ReferenceEngine, ZeroSumRunKeepsEveryCountAndBalancesItsEvents) {
  // DFix 0 and no study: every event is compensated, so the grid keeps its
  // size; every departure has its compensating birth.
  for (const float Disp : {1.0f, 0.3f}) {
    DynamicsFixture fixture(3, 4);
    for (int32_t x = 1; x <= 3; ++x) {
      for (int32_t y = 1; y <= 3; ++y) fixture.Place((x + y) % 4 + 1, x, y, x * y);
    }
    RunSettings& p = fixture.state.settings;
    p.Disp = Disp;
    p.mig = 0.4f;
    p.Birth = 0.2f;
    p.IndFac = 20.0f;
    const int64_t size = fixture.GridSize();
    fixture.RunDynamics();
    EXPECT_EQ(fixture.GridSize(), size) << Disp;
    const std::string console = fixture.ConsoleText();
    EXPECT_GT(ReportValue(console, "Number of emigrations:"), 0);
    EXPECT_EQ(ReportValue(console, "Number of emigrations:"),
              ReportValue(console, "Number of births after emigrations:"));
    EXPECT_GE(ReportValue(console, "Number of deaths after immigrations:"),
              ReportValue(console, "Number of immigrations:"));
    for (int32_t s = 1; s <= 4; ++s) {
      for (int32_t x = 1; x <= 3; ++x) {
        for (int32_t y = 1; y <= 3; ++y) EXPECT_GE(fixture.set->grid.Count(s, x, y), 0);
      }
    }
  }
}

TEST(ReferenceEngine, MainlandCellHasNoRegularBirthsOrDeaths) {
  DynamicsFixture fixture(2, 2);
  fixture.Place(1, 1, 1, 6);
  fixture.state.settings.Succ = Padded("main", kText4);
  fixture.state.settings.Birth = 1.0f;
  ExpectNoEventsAndNoDraws(fixture, 1, 1);
}

TEST(ReferenceEngine, SameSeedSameRun) {
  std::string console[2], cells[2];
  for (int i = 0; i < 2; ++i) {
    DynamicsFixture fixture(3, 5, 3);
    for (int32_t s = 1; s <= 5; ++s) fixture.Place(s, s % 3 + 1, (s * 2) % 3 + 1, 3 * s);
    RunSettings& p = fixture.state.settings;
    p.Disp = 0.5f;
    p.mig = 0.3f;
    p.Birth = 0.4f;
    p.DFix = 0.2f;
    p.IndFac = 10.0f;
    p.SpecRate = 0.01f;
    p.SpecM = Padded("r", kText4);
    fixture.state.random.SetSeed(12345);
    fixture.RunDynamics();
    console[i] = fixture.ConsoleText();
    cells[i] = fixture.Cells();
  }
  EXPECT_EQ(console[0], console[1]);
  EXPECT_EQ(cells[0], cells[1]);
  EXPECT_NE(console[0].find("Number of births:"), std::string::npos);
}

}  // namespace
}  // namespace varokin
