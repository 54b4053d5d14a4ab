// The cell grid: counts kept as each cell's list of the species present,
// with the totals of cells, species and the whole grid.
#include "base/cell_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace varokin {
namespace {

std::vector<int32_t> SpeciesIn(const CellGrid& grid, int32_t x, int32_t y) {
  std::vector<int32_t> species;
  for (const CellEntry& entry : grid.Entries(x, y)) species.push_back(entry.species);
  return species;
}

TEST(CellGrid, KeepsTheSpeciesPresentInSpeciesOrderWithTheirTotals) {
  CellGrid grid;
  grid.Allocate(6, 2);
  grid.Set(5, 1, 2, 3);
  grid.Set(2, 1, 2, 4);
  grid.Add(4, 1, 2, 1);
  grid.Add(4, 2, 2, 7);
  EXPECT_EQ(SpeciesIn(grid, 1, 2), (std::vector<int32_t>{2, 4, 5}));
  EXPECT_EQ(grid.Count(4, 1, 2), 1);
  EXPECT_EQ(grid.Count(3, 1, 2), 0);
  EXPECT_EQ(grid.CellTotal(1, 2), 8);
  EXPECT_EQ(grid.SpeciesTotal(4), 8);
  EXPECT_EQ(grid.GridTotal(), 15);
  EXPECT_TRUE(grid.Entries(1, 1).empty());

  // A count that reaches 0 leaves the list; setting 0 where none is adds nothing.
  grid.Add(4, 1, 2, -1);
  grid.Set(6, 2, 1, 0);
  EXPECT_EQ(SpeciesIn(grid, 1, 2), (std::vector<int32_t>{2, 5}));
  EXPECT_TRUE(grid.Entries(2, 1).empty());
  EXPECT_EQ(grid.SpeciesTotal(4), 7);
  EXPECT_EQ(grid.GridTotal(), 14);

  grid.Clear();
  EXPECT_TRUE(grid.Entries(1, 2).empty());
  EXPECT_EQ(grid.GridTotal(), 0);
  EXPECT_EQ(grid.SpeciesTotal(5), 0);
}

// The memory of a grid grows with its cells and individuals, not with
// species rows times cells: a 1025 x 1025 grid with 5002 species rows and
// 100 000 individuals takes tens of megabytes, not 21 GB.
TEST(CellGrid, StorageGrowsWithCellsAndIndividuals) {
  const double bytes = CellGrid::StorageBytes(5002, 1025, 100000.0);
  EXPECT_LT(bytes, 64.0 * 1024 * 1024);
  EXPECT_GT(CellGrid::StorageBytes(5002, 1025, 1.0e6), bytes);
  // At most one entry per species row and cell, however many individuals.
  EXPECT_EQ(CellGrid::StorageBytes(2, 1, 1.0e12), CellGrid::StorageBytes(2, 1, 2.0));
}

}  // namespace
}  // namespace varokin
