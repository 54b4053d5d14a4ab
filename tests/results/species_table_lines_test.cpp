// The species table of the distribution result file: heading, row layout
// and the biomass of the placed community.
#include "results/species_table_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "community/placement.h"

namespace varokin {
namespace {

TEST(SpeciesTable, Heading) {
  EXPECT_EQ(SpeciesTableHeading(),
            "SpeNo          Weight         OrigInd          AssInd Density boundary Genus Family");
}

TEST(SpeciesTable, RowsAndBiomass) {
  SpeciesTable table;
  table.Allocate(3);
  table[1] = SpeciesRow{1.0f, 3.5f, 120.0f, 120.0f, 118.6f, 0.0f, 4.0f, 1.0f};
  table[2] = SpeciesRow{2.0f, 0.25f, 10.7f, 10.7f, -3.9f, 0.0f, 12345.0f, 1234567.0f};
  table[3] = SpeciesRow{3.0f, 1.0e15f, 3.0e20f, 0.0f, INFINITY, 0.0f, 1.0f, 1.0f};
  const std::string first = SpeciesTableRow(table[1]);
  ASSERT_EQ(first.size(), 83u);
  // Columns (from 1) of each field's last character.
  EXPECT_EQ(first.substr(4, 1), "1");
  EXPECT_EQ(first.substr(17, 4), "3.50");
  EXPECT_EQ(first.substr(34, 3), "120");
  EXPECT_EQ(first.substr(50, 3), "120");
  EXPECT_EQ(first.substr(67, 3), "118");
  EXPECT_EQ(first.substr(75, 1), "4");
  EXPECT_EQ(first.substr(82, 1), "1");
  EXPECT_EQ(first, "    1            3.50             120             120              118     4      1");
  // Integer fields truncate toward zero; a value too wide, or not finite,
  // fills its field with asterisks.
  const std::string stars(15, '*');
  EXPECT_EQ(SpeciesTableRow(table[2]),
            "    2            0.25              10              10               -3 12345 ******");
  EXPECT_EQ(SpeciesTableRow(table[3]), "    3 " + stars + " " + stars + "               0  " + stars + "     1      1");
  EXPECT_FLOAT_EQ(AssemblageBiomass(table, 2), 3.5f * 120.0f + 0.25f * 10.7f);
}

}  // namespace
}  // namespace varokin
