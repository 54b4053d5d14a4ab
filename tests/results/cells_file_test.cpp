// The lines the Cells file gets after the dynamics.
#include "results/cells_file.h"

#include <gtest/gtest.h>

#include "results/species_data_line.h"

namespace varokin {
namespace {

// Pins the fixed-width text of three line builders, including numbers too wide for their field:
// the 13-digit birth count fills its 12 characters with asterisks.
TEST(CellsFile, CountsSpeciesDataAndSpeciesRows) {
  EXPECT_EQ(CountsLine(CycleCounters{123, 45, 6, 7, 8}),
            "Births:         123 Deaths:          45 Immigr.:           7 Emigr.:           8");
  EXPECT_EQ(CountsLine(CycleCounters{1234567890123, 0, 0, 0, 0}),
            "Births:************ Deaths:           0 Immigr.:           0 Emigr.:           0");
  EXPECT_EQ(SpeciesDataLine(12), "Species Data, each row is the sampling of one of the   12 species");
  // Element 0 is not printed, as units count from 1; 10000000 has eight digits for seven places.
  EXPECT_EQ(UnitCountsRow(5012, {0, 3, 10000000}), "   5012       3 *******");
}

}  // namespace
}  // namespace varokin
