// The habitat as the report draws it: the table's cells or blocks summed
// into at most 128 map blocks a side, each block the mean of its cells (a
// block cut by the grid's edge weighing the cells it holds), the first
// replicate of each set only, and a row outside the grid named.
#include "report/habitat_maps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

RowsBySet Sets(const std::vector<std::tuple<int64_t, int64_t, int64_t>>& rows) {
  RowsBySet sets;
  for (const auto& [set, replicate, areal] : rows) {
    nlohmann::json& group = sets[set];
    if (group.is_null()) group = nlohmann::json::array();
    group.push_back({{"replicate", replicate}, {"areal_cells", areal}});
  }
  return sets;
}

TEST(HabitatMaps, SmallGridsCellByCellLargeOnesInBlocks) {
  const testing::TemporaryDirectory tables("varokin-maps");
  std::ostringstream habitat;
  habitat << "set,replicate,block_size_cells,x,y,habitat\n";
  // Set 1: a 3 x 3 grid, cell (x, y) holding 10 x + y; replicate 2 differs
  // and is not drawn.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) habitat << "1,1,1," << x << "," << y << "," << 10 * x + y << "\n";
  habitat << "1,2,1,1,1,999\n";
  // Set 2: a grid of 2049 cells a side held as blocks of 8, 257 along each
  // side (the last a single cell): map blocks of three of them, 24 cells, 86
  // along each side, the last of 9 cells. Block (bx, by) of the table holds bx.
  for (int bx = 1; bx <= 257; ++bx)
    for (int by = 1; by <= 257; ++by) habitat << "2,1,8," << bx << "," << by << "," << bx << "\n";
  std::ofstream(tables / "habitat.csv") << habitat.str();
  const auto maps = ReadHabitatMaps(tables.Path(), Sets({{1, 1, 3}, {1, 2, 3}, {2, 1, 2049}}));
  ASSERT_EQ(maps.size(), 2u);

  const HabitatMap& small = maps.at(1);
  EXPECT_EQ(small.areal, 3);
  EXPECT_EQ(small.block, 1);
  EXPECT_EQ(small.blocks, 3);
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(small.means[static_cast<size_t>((x - 1) * 3 + y - 1)], 10 * x + y);

  const HabitatMap& large = maps.at(2);
  EXPECT_EQ(large.block, 24);
  EXPECT_EQ(large.blocks, 86);
  ASSERT_EQ(large.means.size(), 86u * 86u);
  // Map block 1 holds table blocks 1 to 3 (8 cells wide each): mean 2.
  EXPECT_EQ(large.means[0], 2.0);
  // The last holds table block 256 (8 cells wide) and 257 (one cell).
  EXPECT_DOUBLE_EQ(large.means[85 * 86], (256.0 * 8 + 257.0) / 9);
  EXPECT_DOUBLE_EQ(large.means[85 * 86 + 85], (256.0 * 8 + 257.0) / 9);
}

TEST(HabitatMaps, ARowOutsideItsGridIsNamed) {
  const testing::TemporaryDirectory tables("varokin-maps");
  std::ofstream(tables / "habitat.csv") << "set,replicate,block_size_cells,x,y,habitat\n1,1,1,1,1,0.5\n1,1,1,5,1,0.5\n";
  try {
    ReadHabitatMaps(tables.Path(), Sets({{1, 1, 4}}));
    FAIL() << "no error";
  } catch (const TablesError& error) {
    EXPECT_EQ(error.Message(), (tables / "habitat.csv").string() +
                                   " row 2: block (5, 1) of side 1 is not a block of set 1's grid of 4 cells a side");
  }
}

// A homogeneous habitat has no rows: no map; an empty cell leaves its block
// out of the map's mean (NaN where no cell is known).
TEST(HabitatMaps, SetsWithoutValuesHaveNoMapOrHoles) {
  const testing::TemporaryDirectory tables("varokin-maps");
  std::ofstream(tables / "habitat.csv") << "set,replicate,block_size_cells,x,y,habitat\n2,1,1,1,1,\n2,1,1,2,2,3\n";
  const auto maps = ReadHabitatMaps(tables.Path(), Sets({{1, 1, 5}, {2, 1, 2}}));
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_TRUE(std::isnan(maps.at(2).means[0]));
  EXPECT_EQ(maps.at(2).means[3], 3.0);
}

}  // namespace
}  // namespace varokin
