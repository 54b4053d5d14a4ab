// The species table of the distribution result file: heading, row layout
// and the biomass summed while the rows are written.
#include "community/species_table_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "community/set_arrays.h"
#include "support/state_fixture.h"

namespace varokin {
namespace {

using testing::StateFixture;

TEST(SpeciesTable, Heading) {
  StateFixture fixture;
  fixture.OpenResultFiles();
  WriteSpeciesTableHeading(fixture.state);
  EXPECT_EQ(fixture.FileText("Distribution"),
            "SpeNo          Weight         OrigInd          AssInd Density boundary Genus Family\n");
}

TEST(SpeciesTable, RowsAndBiomass) {
  StateFixture fixture;
  fixture.OpenResultFiles();
  testing::UseSmallSet(fixture.state.settings);
  fixture.state.settings.Species = 3;
  AllocateSetArrays(fixture.state);
  SpeciesTable& table = fixture.state.pool.table;
  table[1] = SpeciesRow{1.0f, 3.5f, 120.0f, 120.0f, 118.6f, 0.0f, 4.0f, 1.0f};
  table[2] = SpeciesRow{2.0f, 0.25f, 10.7f, 10.7f, -3.9f, 0.0f, 12345.0f, 1234567.0f};
  table[3] = SpeciesRow{3.0f, 1.0e15f, 3.0e20f, 0.0f, INFINITY, 0.0f, 1.0f, 1.0f};
  fixture.state.pool.Biomass = 0.0f;
  WriteSpeciesTableRows(fixture.state);
  const std::string text = fixture.FileText("Distribution");
  const std::string first = text.substr(0, text.find('\n'));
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
  EXPECT_EQ(text.substr(84),
            "    2            0.25              10              10               -3 12345 ******\n"
            "    3 " +
                stars + " " + stars + "               0  " + stars + "     1      1\n");
  EXPECT_FLOAT_EQ(fixture.state.pool.Biomass, 3.5f * 120.0f + 0.25f * 10.7f);
}

}  // namespace
}  // namespace varokin
