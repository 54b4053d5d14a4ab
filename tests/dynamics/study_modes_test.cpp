// The mainland and succession studies: the mainland setup, the clearing, the
// recovery rule and a mainland run's colonisation.
#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/mainland.h"
#include "dynamics/recovery_rule.h"
#include "dynamics/run_dynamics.h"
#include "dynamics/succession.h"
#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;
using testing::Lines;
using testing::SeedBeforeUniform;

// Loads a square capacity matrix whose first value belongs to cell (1, 1), the mainland. Its side
// may differ from that of the grid. The callers give all other cells one common value, so the
// tests do not depend on the order of rows and columns.
void SetCapacities(RunState& state, int32_t areal, const std::vector<int32_t>& values) {
  state.mainland.MainlandLoaded = true;
  state.mainland.areal = areal;
  state.mainland.values = values;
}

TEST(Mainland, SetupGathersEveryoneInTheFirstCell) {
  DynamicsFixture fixture(3, 3, 2);
  fixture.Place(1, 2, 3, 7);
  fixture.Place(3, 3, 3, 4);
  fixture.state.settings.Succ = Padded("main", kText4);
  SetCapacities(fixture.state, 3, {10, 1, 1, 1, 1, 1, 1, 1, 1});
  // The mainland count of a species is its abundance here times the capacity of the first cell: 10
  // x 5.0 = 50 and 10 x 0.25 = 2.5, cut to 2. Species 3 gets no abundance and ends with nobody,
  // although 4 were placed.
  fixture.state.pool.RankOrderTable[1].abundance = 5.0f;
  fixture.state.pool.RankOrderTable[2].abundance = 0.25f;
  DynamicsRun run;
  // A value other than zero, so that the reset by the setup can be seen.
  run.SuccessionTime = 3.0f;
  MainlandSetup(fixture.world, run);
  fixture.reports.StudyStarted(StudyStart::colonization);
  EXPECT_EQ(run.SuccessionTime, 0.0f);
  EXPECT_EQ(fixture.set->grid.Count(1, 1, 1), 50);
  EXPECT_EQ(fixture.set->grid.Count(2, 1, 1), 2);  // trunc(2.5)
  EXPECT_EQ(fixture.set->grid.Count(3, 1, 1), 0);
  EXPECT_EQ(fixture.GridSize(), 52);
  EXPECT_EQ(Lines(fixture.Succession()),
            (std::vector<std::string>{"Start colonization", "      1      50       0", "      2       2       0",
                                      "      3       0       0", "      S       2       0", "      N      52       0",
                                      "  Alpha    0.00    0.00"}));
}

TEST(Mainland, CapacityOutsideTheMatrixOrBelowZeroGivesNobody) {
  // In the first case cell (1, 1) lies outside an empty matrix and counts as capacity 0. In the
  // second, -5 x 4.0 = -20 must give nobody rather than a negative count. The 3 individuals placed
  // before are removed in both.
  const struct {
    int32_t matrixAreal;
    std::vector<int32_t> values;
  } cases[] = {{0, {}}, {1, {-5}}};
  for (const auto& c : cases) {
    DynamicsFixture fixture(2, 1);
    fixture.Place(1, 2, 2, 3);
    SetCapacities(fixture.state, c.matrixAreal, c.values);
    fixture.state.pool.RankOrderTable[1].abundance = 4.0f;
    DynamicsRun run;
    MainlandSetup(fixture.world, run);
    EXPECT_EQ(fixture.GridSize(), 0);
  }
}

TEST(Mainland, ColonisationUpToTheCapacities) {
  // Capacity 0 elsewhere: every arrival dies at once, everyone stays on the
  // mainland. Ample capacity: the other cells fill by immigration.
  const struct {
    int32_t elsewhere;
    bool colonised;
  } cases[] = {{0, false}, {1000, true}};
  for (const auto& c : cases) {
    DynamicsFixture fixture(2, 2);
    fixture.Place(1, 1, 1, 1);
    fixture.state.pool.TotalIndividuals = 40;
    RunSettings& p = fixture.state.settings;
    p.Succ = Padded("main", kText4);
    p.Disp = 1.0f;
    p.mig = 0.5f;
    p.Birth = 0.5f;
    p.IndFac = 5.0f;
    // The setup puts 20 x 1.0 of each of the two species on the mainland, 40 in all. Where
    // arrivals cannot survive, the mainland must still hold exactly these 40 at the end.
    SetCapacities(fixture.state, 2, {20, c.elsewhere, c.elsewhere, c.elsewhere});
    fixture.state.pool.RankOrderTable[1].abundance = 1.0f;
    fixture.state.pool.RankOrderTable[2].abundance = 1.0f;
    fixture.RunDynamics();
    const int64_t mainland = fixture.CellSize(1, 1);
    EXPECT_EQ(fixture.GridSize() > mainland, c.colonised) << c.elsewhere;
    if (!c.colonised) {
      EXPECT_EQ(mainland, 40);
    }
    EXPECT_EQ(Lines(fixture.Succession())[0], "Start colonization");
  }
}

TEST(RecoveryRule, SparesGrowingCellsOfTheStudies) {
  DynamicsFixture fixture(3, 1);
  fixture.Place(1, 2, 1, 2);
  fixture.Place(1, 1, 2, 3);
  fixture.Place(1, 1, 1, 1);
  fixture.Place(1, 2, 2, 5);
  fixture.Place(1, 3, 3, 4);
  // The matrix is smaller than the 3 x 3 grid, so cell (3, 3) has no entry. The mainland gets 1000
  // for a single individual, which shows that its exclusion does not depend on room being left.
  SetCapacities(fixture.state, 2, {1000, 2, 2, 2});
  DynamicsRun run;
  RunSettings& p = fixture.state.settings;
  const struct {
    const char* Succ;
    int32_t x, y;
    bool skips;
  } cases[] = {
      {"no", 2, 1, false},   {"main", 1, 1, false},  // the mainland always
      {"main", 2, 1, true},                          // capacity 2 >= size 2
      {"main", 1, 2, false},                         // capacity 2 < size 3
      {"main", 3, 3, false},                         // outside the matrix: capacity 0
      {"succ", 2, 2, false},                         // before the clearing
  };
  for (const auto& c : cases) {
    p.Succ = Padded(c.Succ, kText4);
    EXPECT_EQ(SkipsCompensatingDeath(fixture.state.settings, fixture.state.mainland, fixture.set->grid, run, c.x, c.y),
              c.skips)
        << c.Succ << c.x << c.y;
  }
  p.Succ = Padded("succ", kText4);
  // After the clearing the limits are the former sizes of the two disturbed cells. Cell (2, 2)
  // holds 5 of 5 and is spared, as equality counts; cell (3, 3) holds 4, above 3, and is not; cell
  // (2, 1) was not disturbed.
  run.ClearedTotal = 5;
  run.HalvedTotal = 3;
  EXPECT_TRUE(SkipsCompensatingDeath(fixture.state.settings, fixture.state.mainland, fixture.set->grid, run, 2, 2));
  EXPECT_FALSE(SkipsCompensatingDeath(fixture.state.settings, fixture.state.mainland, fixture.set->grid, run, 3, 3));
  EXPECT_FALSE(SkipsCompensatingDeath(fixture.state.settings, fixture.state.mainland, fixture.set->grid, run, 2, 1));
  // Takes the cleared cell above its former size of 5, where the sparing ends.
  fixture.Place(1, 2, 2, 6);
  EXPECT_FALSE(SkipsCompensatingDeath(fixture.state.settings, fixture.state.mainland, fixture.set->grid, run, 2, 2));
}

TEST(Succession, ClearingEmptiesOneCellAndHalvesAnother) {
  const struct {
    float u;
    int32_t left;
  } cases[] = {{0.5f, 4}, {0.50000006f, 0}};  // exactly one half stays
  for (const auto& c : cases) {
    DynamicsFixture fixture(3, 3, 3);
    fixture.Place(1, 2, 2, 6);
    fixture.Place(2, 2, 2, 1);
    fixture.Place(2, 3, 3, 4);  // species 1 and 3 are absent there: no draw
    fixture.Place(3, 1, 1, 2);
    fixture.state.settings.Succ = Padded("succ", kText4);
    // The seed makes c.u the very next draw. Had an absent species used up a draw, species 2 would
    // be judged by another number. The second value is the next float above one half.
    fixture.state.random.SetSeed(SeedBeforeUniform(c.u));
    DynamicsRun run;
    run.SuccessionTime = 7.0f;
    ClearingEvent(fixture.state.settings, fixture.world.species, fixture.state.random, fixture.set->grid, run);
    fixture.reports.StudyStarted(StudyStart::succession);
    EXPECT_EQ(run.SuccessionTime, 0.0f);
    // Both totals are sizes from before the event: 6 + 1 = 7 in the emptied cell, and 4 in the
    // other even when its species is then lost. One draw decides over a species' whole count in
    // the cell, so 4 or 0 remain, not 2.
    EXPECT_EQ(run.ClearedTotal, 7);
    EXPECT_EQ(run.HalvedTotal, 4);
    EXPECT_EQ(fixture.CellSize(2, 2), 0);
    EXPECT_EQ(fixture.set->grid.Count(2, 3, 3), c.left) << c.u;
    EXPECT_EQ(fixture.set->grid.Count(3, 1, 1), 2);
    const auto lines = Lines(fixture.Succession());
    EXPECT_EQ(lines[0], "Start succession");
    // Index 5 follows the start line, three species lines and the S line. The 2 are species 3 in
    // the untouched cell (1, 1).
    EXPECT_EQ(lines[5], "      N       2       0" + std::string(c.left == 4 ? "       4" : "       0"));
  }
}

TEST(Succession, ClearingSkipsCellsOutsideASmallGrid) {
  // Side 1 has neither of the two cells; side 2 has only (2, 2), which is emptied without a draw.
  // The seed stays the same and the 3 individuals in (1, 1) remain either way.
  for (const int32_t areal : {1, 2}) {
    DynamicsFixture fixture(areal, 2);
    fixture.Place(1, 1, 1, 3);
    if (areal == 2) fixture.Place(2, 2, 2, 5);
    DynamicsRun run;
    const int32_t seed = fixture.state.random.Seed();
    ClearingEvent(fixture.state.settings, fixture.world.species, fixture.state.random, fixture.set->grid, run);
    EXPECT_EQ(fixture.state.random.Seed(), seed);
    EXPECT_EQ(run.ClearedTotal, areal == 2 ? 5 : 0);
    EXPECT_EQ(run.HalvedTotal, 0);
    EXPECT_EQ(fixture.GridSize(), 3);
  }
}

TEST(Succession, ClearingComesOnceWhenATenthIsHandled) {
  // SuccessionTime = 0.1 x 36 x IndFac. A run too short for any cycle to
  // start past it has no clearing.
  const struct {
    float IndFac;
    int clearings;
  } cases[] = {{3.0f, 1}, {0.05f, 0}};
  // With IndFac 3 the threshold is 10.8 of a goal of 108, so a later cycle starts past it. With
  // 0.05 the goal is only 1.8 and the first cycle already passes it, leaving no further cycle to
  // start.
  for (const auto& c : cases) {
    DynamicsFixture fixture(3, 2);
    for (int32_t x = 1; x <= 3; ++x) {
      for (int32_t y = 1; y <= 3; ++y) fixture.Place(x % 2 + 1, x, y, 4);
    }
    RunSettings& p = fixture.state.settings;
    p.Succ = Padded("succ", kText4);
    p.IndFac = c.IndFac;
    p.Disp = 1.0f;
    p.mig = 0.2f;
    fixture.RunDynamics();
    const auto lines = Lines(fixture.Succession());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start succession"), c.clearings) << c.IndFac;
    if (c.clearings == 1) {
      // The first cycle's line comes before it.
      EXPECT_EQ(lines[0].rfind("Cycle:      1,", 0), 0u);
      // The first cycle's block takes six lines: the cycle line, two species, S, N and Alpha.
      EXPECT_EQ(lines[6], "Start succession");
    }
  }
}

}  // namespace
}  // namespace varokin
