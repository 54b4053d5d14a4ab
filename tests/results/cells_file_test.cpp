// The lines the Cells file gets after the dynamics.
#include "results/cells_file.h"

#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "support/program_run.h"

namespace varokin {
namespace {

TEST(CellsFile, CountsSpeciesDataAndSpeciesRows) {
  testing::DynamicsFixture fixture(2, 12, 2);
  fixture.state.lastCycle = CycleCounters{123, 45, 6, 7, 8};
  WriteCountsLine(fixture.state);
  fixture.state.lastCycle = CycleCounters{1234567890123, 0, 0, 0, 0};
  WriteCountsLine(fixture.state);
  WriteCellsSpeciesDataLine(fixture.state);
  fixture.state.pool.table[12].SpeNo = 5012.0f;
  fixture.state.layout.SampleCount(12, 1) = 3;
  fixture.state.layout.SampleCount(12, 2) = 10000000;
  WriteCellsSpeciesRow(fixture.state, 12);
  EXPECT_EQ(testing::Lines(fixture.Cells()),
            (std::vector<std::string>{
                "Births:         123 Deaths:          45 Immigr.:           7 Emigr.:           8",
                "Births:************ Deaths:           0 Immigr.:           0 Emigr.:           0",
                "Species Data, each row is the sampling of one of the   12 species",
                "   5012       3 *******",
            }));
}

}  // namespace
}  // namespace varokin
