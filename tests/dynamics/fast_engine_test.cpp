// The fast engine, pass by pass, against the reference engine: after every
// pass over the cells and every speciation step both grids hold the same
// counts, both runs counted the same events and drew the same numbers, and
// what the fast engine keeps from draw to draw agrees with its grid. Cells
// of more species than the rich-cell threshold make the fast engine keep
// their lists from tally to tally and follow every change; cells that lose
// species fall back below it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/engine_rules.h"
#include "dynamics/fast/present_list.h"
#include "io/text_field.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;

struct RunShape {
  const char* name;
  int32_t areal;
  int32_t species;
  int32_t draws;    // species rows drawn for each cell, at random (some more than once)
  int32_t largest;  // count of a species placed, at most
  float Birth, mig, Disp, DFix, SpecRate;
  const char* SpecM;
  bool rich;  // the fast engine keeps the lists of some cells from tally to tally
};

// One engine's run of a shape: the same placement and seed for either kind.
struct EngineRun {
  EngineRun(const RunShape& shape, EngineKind kind, uint32_t seed)
      : fixture(shape.areal, shape.species, 1, 200), engine(fixture.world, run, kind) {
    RunSettings& p = fixture.state.settings;
    p.Birth = shape.Birth;
    p.mig = shape.mig;
    p.Disp = shape.Disp;
    p.DFix = shape.DFix;
    p.SpecRate = shape.SpecRate;
    p.SpecM = Padded(shape.SpecM, kText4);
    std::mt19937 random(seed);
    for (int32_t x = 1; x <= shape.areal; ++x) {
      for (int32_t y = 1; y <= shape.areal; ++y) {
        for (int32_t k = 0; k < shape.draws; ++k) {
          const int32_t s = std::uniform_int_distribution<int32_t>(1, shape.species)(random);
          fixture.Place(s, x, y, std::uniform_int_distribution<int32_t>(1, shape.largest)(random));
        }
      }
    }
    const auto N = static_cast<float>(fixture.state.pool.TotalIndividuals);
    run.NewSpeciesPerCycle = N * p.Birth * p.SpecRate;
    run.SpeciesNumberCounter = p.Species;
    fixture.state.random.SetSeed(static_cast<int32_t>(seed));
  }
  const CellGrid& Grid() const { return fixture.world.grid; }

  DynamicsFixture fixture;
  DynamicsRun run;
  EngineRules engine;
};

// The counts of every cell as text, for a readable difference.
std::string GridText(const CellGrid& grid) {
  std::string text;
  for (int32_t x = 1; x <= grid.Areal(); ++x) {
    for (int32_t y = 1; y <= grid.Areal(); ++y) {
      text += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      for (const CellEntry& entry : grid.Entries(x, y)) {
        text += " " + std::to_string(entry.species) + ":" + std::to_string(entry.count);
      }
      text += "\n";
    }
  }
  return text;
}

void ExpectSameState(const EngineRun& fast, const EngineRun& reference, const std::string& when) {
  ASSERT_EQ(fast.engine.BrokenInvariant(), std::nullopt) << when;
  ASSERT_EQ(fast.fixture.state.random.Seed(), reference.fixture.state.random.Seed()) << when;
  ASSERT_EQ(fast.fixture.world.species, reference.fixture.world.species) << when;
  ASSERT_EQ(fast.run.cycle.births, reference.run.cycle.births) << when;
  ASSERT_EQ(fast.run.cycle.deaths, reference.run.cycle.deaths) << when;
  ASSERT_EQ(fast.run.cycle.Sum(), reference.run.cycle.Sum()) << when;
  ASSERT_EQ(GridText(fast.Grid()), GridText(reference.Grid())) << when;
}

TEST(FastEngine, KeepsItsListsTrueToTheGridPassByPass) {
  const RunShape shapes[] = {
      {"rich cells, zero-sum, uniform kernel", 3, 110, 150, 3, 0.3f, 0.3f, 1.0f, 0.0f, 0.0f, "p", true},
      {"rich cells, fluctuating sizes, Gaussian kernel, new species", 3, 110, 150, 3, 0.4f, 0.2f, 0.5f, 0.4f, 0.002f,
       "p", true},
      {"rich cells, refill speciation by random fission", 2, 100, 130, 4, 0.3f, 0.3f, 1.0f, 0.3f, 1.0f, "r", true},
      {"cells about the rich-cell threshold", 2, 140, 86, 2, 0.5f, 0.5f, 1.0f, 0.9f, 0.01f, "r", true},
      {"cells of few species", 4, 12, 5, 6, 0.5f, 0.4f, 0.5f, 0.3f, 0.05f, "p", false},
  };
  for (const RunShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (uint32_t seed : {3u, 11u}) {
      EngineRun fast(shape, EngineKind::fast, seed);
      EngineRun reference(shape, EngineKind::reference, seed);
      ExpectSameState(fast, reference, "as placed");
      for (int cycle = 1; cycle <= 20; ++cycle) {
        const std::string when = "seed " + std::to_string(seed) + ", cycle " + std::to_string(cycle);
        for (EngineRun* run : {&fast, &reference}) {
          run->run.cycle = CycleCounters{};
          run->run.speciationBirths = 0;
          run->engine.PassOverCells(shape.areal);
        }
        ExpectSameState(fast, reference, when + ", after the pass");
        const bool fastGoesOn = fast.engine.Speciation();
        ASSERT_EQ(fastGoesOn, reference.engine.Speciation()) << when;
        ExpectSameState(fast, reference, when + ", after speciation");
        if (::testing::Test::HasFatalFailure() || !fastGoesOn) break;
      }
      if (::testing::Test::HasFatalFailure()) return;
      // The grid tells its changes to the fast list from its first rich cell on.
      EXPECT_EQ(fast.Grid().Listener() != nullptr, shape.rich) << seed;
    }
  }
}

}  // namespace
}  // namespace varokin
