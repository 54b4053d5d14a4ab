// The invariants of the cell grid: they hold through every kind of change,
// and a species row beyond those in use that holds individuals is named.
#include "base/grid_invariants.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(GridInvariants, HoldThroughSetsAddsAndClears) {
  CellGrid grid;
  grid.Allocate(6, 3);
  EXPECT_EQ(BrokenGridInvariant(grid, 6), std::nullopt);
  grid.Set(4, 2, 2, 5);
  grid.Set(1, 2, 2, 3);  // before species 4 in the cell's entries
  grid.Add(6, 3, 1, 2);
  grid.Add(4, 2, 2, -5);  // the entry goes
  grid.Set(1, 1, 3, 7);
  grid.Set(1, 1, 3, 0);
  EXPECT_EQ(BrokenGridInvariant(grid, 6), std::nullopt);
  EXPECT_EQ(grid.SpeciesIn(2, 2), 1u);
  grid.Clear();
  EXPECT_EQ(BrokenGridInvariant(grid, 6), std::nullopt);
}

TEST(GridInvariants, NameARowBeyondTheSpeciesInUse) {
  CellGrid grid;
  grid.Allocate(6, 2);
  grid.Set(5, 1, 2, 1);
  EXPECT_EQ(BrokenGridInvariant(grid, 5), std::nullopt);
  EXPECT_EQ(BrokenGridInvariant(grid, 4), "cell (1, 2), species row 5: a row not in use holds individuals");
}

}  // namespace
}  // namespace varokin
