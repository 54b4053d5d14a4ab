// Placement: clumps and habitat shares, the last step's remainder, the
// division by MinTarget, the checks before placing and the order of draws.
#include "community/placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "community/species_assignment.h"
#include "io/text_field.h"
#include "sampling/sample_units.h"
#include "session/pipeline.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// A 5 x 5 grid without habitat, with the given targets as species rows.
void UseTargets(StageFixture& fixture, std::initializer_list<float> targets) {
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Species = static_cast<int32_t>(targets.size());
  fixture.MakeCheckedSet();
  SpeciesPool& pool = fixture.state.pool;
  int32_t s = 0;
  pool.TotalIndividuals = 0;
  for (float target : targets) {
    ++s;
    pool.table[s].SpeNo = static_cast<float>(s);
    pool.table[s].OrigInd = target;
    // An infinite or NaN target has no count (converting it would be
    // undefined); the tests that use one set the total themselves.
    if (std::isfinite(target)) pool.TotalIndividuals += static_cast<int64_t>(target);
  }
  pool.MinTarget = 1.0f;
}

// Placement as the pipeline runs it: the species, then the window drawn
// again.
void PlaceThenRedrawWindow(StageFixture& fixture) {
  RunState& state = fixture.state;
  SetState& set = *fixture.set;
  PlaceIndividuals(state.settings, state.random, state.pool, set.grid,
                   Habitat{set.habitat, set.habitatTerms, set.HabitatResponse});
  RedrawWindowOffset(state.settings, state.random, set.layout);
}

int64_t CellsOf(const StageFixture& fixture, int32_t s) {
  int64_t sum = 0;
  for (int32_t x = 1; x <= 5; ++x) {
    for (int32_t y = 1; y <= 5; ++y) sum += fixture.set->grid.Count(s, x, y);
  }
  return sum;
}

TEST(Placement, ClumpsAndTheLastStepsRemainder) {
  struct Case {
    float aggregation, response, habitat, target;
    int32_t steps;        // cells drawn
    int64_t individuals;  // on the grid
  };
  for (const Case& c : {
           Case{0.0f, 0.0f, 0.0f, 5.0f, 5, 5},     // five steps of one, the fifth adds the remainder 1
           Case{0.0f, 0.0f, 0.0f, 10.7f, 11, 10},  // the eleventh step adds trunc(0.7) = 0
           Case{3.0f, 0.0f, 0.0f, 7.0f, 3, 7},     // 3, 3, then the remainder 1
           Case{3.0f, -0.5f, 0.0f, 7.0f, 4, 7},    // clumps of 2 (1.5 rounds up)
           Case{3.0f, -2.0f, 0.0f, 7.0f, 7, 7},    // clumps of at least 1
           Case{0.0f, 1.0f, 2.4f, 7.0f, 3, 7},     // 1 + the habitat share 2
           Case{0.0f, -1.0f, 2.4f, 3.0f, 3, 3},    // no negative share
           Case{2.0f, 0.0f, 0.0f, 0.0f, 0, 0},     // nothing to place
           Case{2.0f, 0.0f, 0.0f, -3.5f, 0, 0},
       }) {
    StageFixture fixture;
    UseTargets(fixture, {c.target});
    fixture.state.settings.Aggreg = c.aggregation;
    fixture.state.pool.TotalIndividuals = 1;
    fixture.set->HabitatResponse = c.response;
    for (int32_t x = 1; x <= 5; ++x) {
      for (int32_t y = 1; y <= 5; ++y) fixture.set->habitat.at(x, y) = c.habitat;
    }
    RandomStream replay(fixture.state.random.Seed());
    PlaceThenRedrawWindow(fixture);
    for (int32_t draw = 0; draw < 2 * c.steps + 1; ++draw) replay.Uniform();  // cells, then the window
    EXPECT_EQ(fixture.state.random.Seed(), replay.Seed()) << c.target << " " << c.response;
    EXPECT_EQ(CellsOf(fixture, 1), c.individuals) << c.target << " " << c.response;
    EXPECT_EQ(fixture.set->grid.SpeciesTotal(1), c.individuals);
    EXPECT_EQ(fixture.state.pool.table[1].AssInd, c.target > 0.0f ? c.target : 0.0f);
  }
}

TEST(Placement, ClumpsGoToTheDrawnCells) {
  StageFixture fixture;
  UseTargets(fixture, {7.0f});
  fixture.state.settings.Aggreg = 3.0f;
  fixture.state.settings.SampA = 2;
  fixture.set->layout.OctaveTotals.assign(fixture.set->layout.OctaveTotals.size(), 9);
  RandomStream replay(fixture.state.random.Seed());
  PlaceThenRedrawWindow(fixture);
  int32_t expected[6][6] = {};
  for (int32_t add : {3, 3, 1}) {
    const int32_t x = static_cast<int32_t>(5.0f * replay.Uniform()) + 1;
    const int32_t y = static_cast<int32_t>(5.0f * replay.Uniform()) + 1;
    expected[x][y] += add;
  }
  for (int32_t x = 1; x <= 5; ++x) {
    for (int32_t y = 1; y <= 5; ++y) EXPECT_EQ(fixture.set->grid.Count(1, x, y), expected[x][y]) << x << "," << y;
  }
  // Then the window is drawn again and the octave totals are cleared.
  EXPECT_EQ(fixture.set->layout.WindowOffset, static_cast<int32_t>(3.0f * replay.Uniform()));
  for (int32_t total : fixture.set->layout.OctaveTotals) EXPECT_EQ(total, 0);
}

TEST(Placement, WithoutMaximumDensityTargetsAreDividedByTheSmallest) {
  StageFixture fixture;
  UseTargets(fixture, {250.0f, 100.0f, 50.0f, 0.0f, 120.0f});
  fixture.state.settings.maxD = 0.0f;
  fixture.state.pool.MinTarget = 50.0f;
  PlaceThenRedrawWindow(fixture);
  const float expected[] = {5.0f, 2.0f, 1.0f, 0.0f, 2.0f};
  for (int32_t s = 1; s <= 5; ++s) {
    EXPECT_EQ(fixture.state.pool.table[s].OrigInd, expected[s - 1]) << s;
    EXPECT_EQ(fixture.state.pool.table[s].AssInd, expected[s - 1]) << s;
  }
  // The community now holds the individuals placed, not the sum of the targets.
  EXPECT_EQ(fixture.state.pool.TotalIndividuals, 10);
}

TEST(Placement, TargetsBeyond32BitsArePlacedAfterTheirDivision) {
  StageFixture fixture;
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Species = 20;
  p.Class = 3;
  p.maxD = 0.0f;
  p.MaxIndividuals = 4.096e9f;  // a 64 x 64 grid without a maximum density
  p.Dfluc = 1.0f;
  p.Flucmy = 1.0f;
  p.FlucStD = 0.05f;
  fixture.OpenResultFiles();
  fixture.MakeCheckedSet();
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  ASSERT_GT(fixture.state.pool.TotalIndividuals, int64_t{INT32_MAX});
  PlaceThenRedrawWindow(fixture);
  int64_t assigned = 0;
  int64_t onGrid = 0;
  for (int32_t s = 1; s <= 20; ++s) {
    assigned += static_cast<int64_t>(fixture.state.pool.table[s].AssInd);
    onGrid += CellsOf(fixture, s);
  }
  EXPECT_GT(assigned, 20);
  EXPECT_EQ(fixture.state.pool.TotalIndividuals, assigned);
  EXPECT_EQ(onGrid, assigned);
}

TEST(Placement, ATargetBeyond32BitsEndsBeforeAnyDraw) {
  for (float target : {3.0e9f, INFINITY, NAN}) {
    StageFixture fixture;
    UseTargets(fixture, {10.0f, target});
    fixture.state.pool.TotalIndividuals = 10;
    const int32_t seed = fixture.state.random.Seed();
    EXPECT_TRUE(fixture.Fails([&] { PlaceThenRedrawWindow(fixture); }));
    EXPECT_EQ(fixture.ConsoleText(), " Number of individuals too large to place\n");
    EXPECT_EQ(fixture.state.random.Seed(), seed);
  }
  // With maxD <= 0 the test applies to the divided target.
  StageFixture divided;
  UseTargets(divided, {3.0e9f, 3.0e9f});
  divided.state.settings.maxD = 0.0f;
  divided.state.pool.MinTarget = 3.0e9f;
  PlaceThenRedrawWindow(divided);
  EXPECT_EQ(divided.state.pool.TotalIndividuals, 2);
}

TEST(Placement, NoIndividualsEndSilently) {
  StageFixture fixture;
  UseTargets(fixture, {5.0f});
  fixture.state.pool.TotalIndividuals = 0;
  EXPECT_TRUE(fixture.Fails([&] { PlaceThenRedrawWindow(fixture); }));
  EXPECT_EQ(fixture.ConsoleText(), "");
}

TEST(Placement, HabitatPerSpeciesAndResponsePerSpecies) {
  // "super" on 5 x 5 draws one value per row; with GridHet "rnd" the grid is
  // made once before the first species and again before each species.
  StageFixture fixture;
  UseTargets(fixture, {1.0f, 1.0f});
  RunSettings& p = fixture.state.settings;
  p.FracM = Padded("super", kText7);
  p.AreaHet = 1.0f;
  p.GridHet = Padded("rnd", kText7);
  p.RndHet = Padded("rnd", kText7);
  fixture.set->habitatTerms.superTerms = 1;
  RandomStream replay(fixture.state.random.Seed());
  PlaceThenRedrawWindow(fixture);
  for (int draw = 0; draw < 5; ++draw) replay.Uniform();  // the first grid
  for (int species = 0; species < 2; ++species) {
    for (int draw = 0; draw < 5; ++draw) replay.Uniform();  // the species' grid
    replay.Gauss();                                         // the species' response
    replay.Uniform();                                       // x and y of the single step
    replay.Uniform();
  }
  replay.Uniform();  // the window
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
}

}  // namespace
}  // namespace varokin
