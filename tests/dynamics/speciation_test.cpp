// Speciation: refill and probabilistic speciation, founders, the rows and
// numbers of new species, and the ends on an empty grid or a full table.
#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/engine_rules.h"
#include "dynamics/new_species.h"
#include "io/text_field.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;
using testing::SeedBeforeUniform;

// Four species rows on a 2 x 2 grid; species 2 and 4 have died out.
struct SpeciationFixture : DynamicsFixture {
  explicit SpeciationFixture(float SpecRate, const char* SpecM = "p", int32_t spare = 10)
      : DynamicsFixture(2, 4, 1, spare) {
    Place(1, 1, 1, 5);
    Place(3, 2, 1, 4);
    Place(3, 2, 2, 2);
    state.settings.SpecRate = SpecRate;
    state.settings.SpecM = Padded(SpecM, kText4);
    run.SpeciesNumberCounter = state.settings.Species;
  }
  float SpeNo(int32_t s) { return state.pool.table[s].SpeNo; }
  DynamicsRun run;
};

TEST(Speciation, RefillGivesEachExtinctRowANewNumberInTurn) {
  SpeciationFixture fixture(1.0f);
  EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
  EXPECT_TRUE(engine.Speciation());
  EXPECT_EQ(fixture.world.species, 4);
  EXPECT_EQ(fixture.SpeNo(4), 5.0f);  // from the last row down
  EXPECT_EQ(fixture.SpeNo(2), 6.0f);
  EXPECT_EQ(fixture.set->grid.SpeciesTotal(4), 1);
  EXPECT_EQ(fixture.set->grid.SpeciesTotal(2), 1);
  EXPECT_EQ(fixture.GridSize(), 11);
  // The new species keep the weight, genus and family of the row.
  EXPECT_EQ(fixture.state.pool.table[2].Weight, 2.0f);
  EXPECT_EQ(fixture.state.pool.table[2].Genus, 2.0f);

  // A species that dies out later is numbered on from there.
  for (int32_t x = 1; x <= 2; ++x) {
    for (int32_t y = 1; y <= 2; ++y) fixture.set->grid.Set(4, x, y, 0);
  }
  EXPECT_TRUE(engine.Speciation());
  EXPECT_EQ(fixture.SpeNo(4), 7.0f);
}

TEST(Speciation, RandomFissionTakesBetweenOneAndAllFounders) {
  // Founders only move between rows. A parent that gives all its founders
  // dies out and, lower in the table, is refilled in the same step.
  for (int32_t seed = 1; seed <= 20; ++seed) {
    SpeciationFixture fixture(1.0f, "r");
    fixture.state.random.SetSeed(seed);
    EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
    engine.Speciation();
    EXPECT_GE(fixture.run.RefillCounter, 2);
    EXPECT_EQ(fixture.GridSize(), 11);
  }
  DynamicsFixture fixture(1, 1);
  fixture.state.settings.SpecM = Padded("r", kText4);
  fixture.state.random.SetSeed(SeedBeforeUniform(0.0f));
  EXPECT_EQ(FounderCount(fixture.state.settings, fixture.state.random, 6), 1);
  fixture.state.random.SetSeed(SeedBeforeUniform(0.99999994f));
  EXPECT_EQ(FounderCount(fixture.state.settings, fixture.state.random, 6), 6);  // the parent is gone from the cell
  fixture.state.settings.SpecM = Padded("p", kText4);
  const int32_t seed = fixture.state.random.Seed();
  EXPECT_EQ(FounderCount(fixture.state.settings, fixture.state.random, 6), 1);
  EXPECT_EQ(fixture.state.random.Seed(), seed);
}

TEST(Speciation, NothingOnAnEmptyGrid) {
  for (const float rate : {1.0f, 0.5f}) {
    DynamicsFixture fixture(2, 3);
    fixture.state.settings.SpecRate = rate;
    DynamicsRun run;
    run.speciationBirths = 10;
    run.NewSpeciesPerCycle = 5.0f;
    EngineRules engine(fixture.world, run, EngineKind::reference);
    RandomStream expected = fixture.state.random;
    if (rate < 1.0f) expected.Uniform();  // the draw of the extra event is always made
    EXPECT_TRUE(engine.Speciation());
    EXPECT_EQ(fixture.state.random.Seed(), expected.Seed()) << rate;
    EXPECT_EQ(fixture.world.species, 3);
    EXPECT_EQ(fixture.GridSize(), 0);
  }
}

TEST(Speciation, ZeroRateLeavesExtinctNumbers) {
  SpeciationFixture fixture(0.0f);
  EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
  const int32_t seed = fixture.state.random.Seed();
  EXPECT_TRUE(engine.Speciation());
  EXPECT_EQ(fixture.SpeNo(2), 2.0f);
  EXPECT_EQ(fixture.SpeNo(4), 4.0f);
  EXPECT_EQ(fixture.state.random.Seed(), seed);
}

TEST(Speciation, ProbabilisticEventsTakeFreeRowsThenNewRows) {
  // 27 births x 0.1 = 2.7: two events. Rows 2 and 4 are freed; the events
  // take the highest free row first.
  SpeciationFixture fixture(0.1f);
  fixture.run.speciationBirths = 27;
  fixture.run.NewSpeciesPerCycle = 5.0f;
  EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
  EXPECT_TRUE(engine.Speciation());
  EXPECT_EQ(fixture.SpeNo(4), 5.0f);
  EXPECT_EQ(fixture.SpeNo(2), 6.0f);
  EXPECT_EQ(fixture.world.species, 4);
  // Point mutation: one founder each.
  EXPECT_EQ(fixture.set->grid.SpeciesTotal(4), 1);
  EXPECT_EQ(fixture.set->grid.SpeciesTotal(2), 1);
  EXPECT_EQ(fixture.GridSize(), 11);

  // Three more events: no free row left, so rows 5, 6 and 7 are appended.
  fixture.run.speciationBirths = 30;
  EXPECT_TRUE(engine.Speciation());
  EXPECT_EQ(fixture.world.species, 7);
  EXPECT_EQ(fixture.SpeNo(5), 7.0f);
  EXPECT_EQ(fixture.SpeNo(7), 9.0f);
}

TEST(Speciation, FewerThanOneExpectedGivesOneEventByChance) {
  // 3 births x 0.1 = 0.3 with fewer than one new species expected per cycle:
  // one event when the draw lies below 0.3.
  const struct {
    float u;
    int32_t events;
  } cases[] = {{0.25f, 1}, {0.5f, 0}};
  for (const auto& c : cases) {
    SpeciationFixture fixture(0.1f);
    fixture.run.speciationBirths = 3;
    fixture.run.NewSpeciesPerCycle = 0.5f;
    fixture.state.random.SetSeed(SeedBeforeUniform(c.u));
    EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
    EXPECT_TRUE(engine.Speciation());
    EXPECT_EQ(fixture.SpeNo(4), c.events == 1 ? 5.0f : 0.0f) << c.u;
    EXPECT_EQ(fixture.SpeNo(2), 0.0f);
  }
}

TEST(Speciation, FullTableEndsTheDynamics) {
  SpeciationFixture fixture(0.1f, "p", 0);
  fixture.Place(2, 1, 2, 1);
  fixture.Place(4, 1, 2, 1);
  fixture.run.speciationBirths = 10;
  fixture.run.NewSpeciesPerCycle = 5.0f;
  EngineRules engine(fixture.world, fixture.run, EngineKind::reference);
  EXPECT_FALSE(engine.Speciation());
  EXPECT_EQ(fixture.world.species, 4);
}

TEST(Speciation, NewSpeciesRowDrawsGenusFamilyAndWeight) {
  const struct {
    float u1;
    bool newGenus;
  } cases[] = {{0.05f, true}, {0.5f, false}};
  for (const auto& c : cases) {
    SpeciationFixture fixture(0.1f);
    fixture.state.pool.MaxGenus = 40;
    fixture.state.pool.MaxFamily = 30;
    fixture.state.random.SetSeed(SeedBeforeUniform(c.u1));
    FoundSpecies(fixture.world, fixture.run, 0, 3, Cell{2, 2}, 2);
    const SpeciesRow& row = fixture.state.pool.table[5];
    EXPECT_EQ(fixture.world.species, 5);
    EXPECT_EQ(row.SpeNo, 5.0f);
    EXPECT_EQ(row.Genus, c.newGenus ? 41.0f : 3.0f);
    EXPECT_EQ(fixture.state.pool.MaxGenus, c.newGenus ? 41 : 40);
    EXPECT_TRUE(row.Family == 3.0f || (row.Family == 31.0f && fixture.state.pool.MaxFamily == 31));
    EXPECT_EQ(fixture.set->grid.Count(5, 2, 2), 2);
  }
  // A weight draw of 0 or below gives the parent's weight; others are positive.
  int parentWeights = 0;
  SpeciationFixture fixture(0.1f);
  for (int32_t seed = 1; seed <= 60; ++seed) {
    fixture.state.random.SetSeed(seed);
    FoundSpecies(fixture.world, fixture.run, 2, 3, Cell{1, 1}, 1);
    const float weight = fixture.state.pool.table[2].Weight;
    EXPECT_GT(weight, 0.0f);
    parentWeights += weight == 3.0f ? 1 : 0;
  }
  EXPECT_GT(parentWeights, 0);
}

}  // namespace
}  // namespace varokin
