// The start of a set: the console report, the per-set arrays and the
// species-table heading of the sample file.
#include "community/set_arrays.h"

#include <gtest/gtest.h>

#include "results/sample_file_lines.h"
#include "session/set_state.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Checks what happens as a set begins and ends: the pool report, the sizes of the arrays, the
// refusal of sets too large for memory and the species heading. Constructing a SetState sizes its
// own grids and also the table in the shared SpeciesPool, and its destruction empties that pool
// again. MakeCheckedSet tests the sizes first, so a refused set leaves both untouched.
TEST(SetArrays, ReportPoolLine) {
  StageFixture fixture;
  fixture.state.settings.Species = 3;
  fixture.state.pool.TotalIndividuals = 800;
  ReportPool(fixture.state.console, fixture.state.settings, fixture.state.pool.TotalIndividuals);
  EXPECT_EQ(fixture.ConsoleText(), " Number of species:            3; Number of individuals:          800\n");
}

TEST(SetArrays, AllocatesRowsForSpeciesAndTheirNewSpecies) {
  StageFixture fixture;
  testing::UseSmallSet(fixture.state.settings);
  SpeciesPool& pool = fixture.state.pool;
  {
    // The inner block ends the set's life before the checks that follow it, because the pool
    // outlives the set and is cleared by its destruction.
    const SetState set(fixture.state.settings, pool);
    // The rows are Species + 5000 + maxSa, here 10 + 5000 + 5.
    EXPECT_EQ(pool.table.Capacity(), 10 + 5000 + 5);
    EXPECT_EQ(set.grid.SpeciesCapacity(), 5015);
    EXPECT_EQ(set.grid.Areal(), 5);
    EXPECT_EQ(set.habitat.Areal(), 5);
    pool.RowsAssigned = 7;
    pool.MinTarget = 2.0f;
    pool.Biomass = 3.0f;
    pool.SampleBiomass = 4.0f;
  }
  // Nothing of the set is left for the next one.
  EXPECT_EQ(pool.table.Capacity(), 0);
  EXPECT_EQ(pool.RowsAssigned, 0);
  EXPECT_EQ(pool.MinTarget, 0.0f);
  EXPECT_EQ(pool.Biomass, 0.0f);
  EXPECT_EQ(pool.SampleBiomass, 0.0f);
}

// 1025 x 1025 is 1,050,625 cells, which with 5002 species rows makes about 5.3 billion pairs. The
// memory check must still let this set through without a message.
TEST(SetArrays, GridOfAMillionCellsFitsWithItsSpeciesRows) {
  StageFixture fixture;
  RunSettings& p = fixture.state.settings;
  p.Areal = 1025;
  p.Species = 1;
  p.maxSa = 1;
  fixture.state.pool.TotalIndividuals = 105061;
  fixture.MakeCheckedSet();
  EXPECT_EQ(fixture.ConsoleText(), "");
  EXPECT_EQ(fixture.set->grid.Areal(), 1025);
  EXPECT_EQ(fixture.set->grid.SpeciesCapacity(), 5002);
}

TEST(SetArrays, ArraysTooLargeForTheMachineEndWithAMessage) {
  struct Case {
    int32_t areal;
    int32_t species;
    int32_t maxSa;
    const char* message;
  };
  // The second case needs 2147480000 + 5000 + 1 = 2147485001 rows, more than a signed 32-bit
  // integer holds. The message shows the true sum, so it has to be formed in a wider type.
  for (const Case& c : {
           Case{100000, 10, 5,
                " Not enough memory for the cell grid: Areal 100000 with 5015 species rows (Species 10, maxSa 5)\n"},
           Case{2, 2147480000, 1,
                " Not enough memory for the species table: 2147485001 species rows (Species 2147480000, maxSa 1)\n"},
       }) {
    StageFixture fixture;
    RunSettings& p = fixture.state.settings;
    p.Areal = c.areal;
    p.Species = c.species;
    p.maxSa = c.maxSa;
    EXPECT_TRUE(fixture.Fails([&] { fixture.MakeCheckedSet(); }));
    EXPECT_EQ(fixture.ConsoleText(), c.message);
    EXPECT_FALSE(fixture.set.has_value());
    EXPECT_EQ(fixture.state.pool.table.Capacity(), 0);  // nothing was allocated
  }
}

TEST(SetArrays, SampleSpeciesHeading) {
  EXPECT_EQ(SampleSpeciesHeading(),
            "SpeNo          Weight             Ind         Density           StDev        log2Dens           Lloyd"
            "     Density boundary Genus Family");
  EXPECT_EQ(SampleSpeciesHeading().size(), 135u);
}

}  // namespace
}  // namespace varokin
