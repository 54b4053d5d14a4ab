// The list of a rich cell against the reference engine's cell list: after a
// tally in every mode, from rows at the edges of its blocks of rows, every
// individual lies in the row and species where the cell list puts it; the
// list follows its cell emptied and filled again and a species beyond the
// rows it summed up; and the check of its invariants.
#include "dynamics/fast/rich_cell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "dynamics/reference/cell_list.h"

namespace varokin::fast {
namespace {

// The change of species s of cell (1, 1) by `delta`, made in the grid and
// told to the rich cell.
void Change(CellGrid& grid, RichCell& rich, int32_t s, int32_t delta) {
  const std::span<const CellEntry> entries = grid.Entries(1, 1);
  const auto position = static_cast<size_t>(
      std::lower_bound(entries.begin(), entries.end(), s,
                       [](const CellEntry& entry, int32_t species) { return entry.species < species; }) -
      entries.begin());
  const int32_t before = grid.Count(s, 1, 1);
  grid.Add(s, 1, 1, delta);
  rich.Apply(RichCell::Change{s, position, before, before + delta});
}

// Tallied in `mode` from row p, every individual of cell (1, 1) lies in the
// row and species of the cell list's same tally, and row 1 holds its
// species.
void ExpectPicksLikeTheCellList(RichCell& rich, const CellGrid& grid, TallyMode mode, int32_t p) {
  const int32_t rows = grid.SpeciesCapacity();
  reference::CellList list(rows);
  list.Tally(grid, rows, 1, 1, mode, p);
  rich.See(grid.Entries(1, 1));
  rich.Tally(mode, p);
  const std::string what = "mode " + std::to_string(static_cast<int>(mode)) + " from row " + std::to_string(p);
  int64_t threshold = 0;
  for (int32_t row = 1; row <= rows; ++row) {
    const int32_t s = list.SpeciesAt(row);
    for (int32_t k = 0; k < grid.Count(s, 1, 1); ++k, ++threshold) {
      const RichCell::Pick pick = rich.Find(threshold);
      ASSERT_EQ(pick.row, row) << what << ", individual " << threshold;
      ASSERT_EQ(pick.species, s) << what << ", individual " << threshold;
    }
  }
  if (threshold > 0) {
    ASSERT_EQ(rich.FirstRowSpecies(), list.SpeciesAt(1)) << what;
  }
}

void ExpectPicksInEveryMode(RichCell& rich, const CellGrid& grid, std::initializer_list<int32_t> starts) {
  ASSERT_EQ(rich.BrokenInvariant(grid.Entries(1, 1)), std::nullopt);
  ExpectPicksLikeTheCellList(rich, grid, TallyMode::full, 0);
  for (const int32_t p : starts) {
    ExpectPicksLikeTheCellList(rich, grid, TallyMode::afterBirth, p);
    ExpectPicksLikeTheCellList(rich, grid, TallyMode::afterDeath, p);
  }
}

// Cells over five blocks of rows with many ties, one species in a block of
// its own, and runs of species present that cross a block's edge; the
// partial passes start at either side of every block's edge.
TEST(RichCell, PicksLikeTheCellListInEveryMode) {
  constexpr int32_t kRows = 300;
  std::mt19937 random(41);
  for (int trial = 0; trial < 12; ++trial) {
    CellGrid grid;
    grid.Allocate(kRows, 1);
    const int32_t largest = trial % 3 == 0 ? 2 : 9;
    for (int32_t s = 1; s <= kRows; ++s) {
      const bool run = (s >= 60 && s <= 70) || (s >= 120 && s <= 135);  // across the edges of blocks
      if (run || std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        grid.Set(s, 1, 1, std::uniform_int_distribution<int32_t>(1, largest)(random));
      }
    }
    grid.Set(200, 1, 1, 0);
    grid.Set(199, 1, 1, 0);
    grid.Set(201, 1, 1, 0);
    grid.Set(kRows, 1, 1, 5);
    RichCell rich(grid.Entries(1, 1));
    SCOPED_TRACE("trial " + std::to_string(trial));
    ExpectPicksInEveryMode(rich, grid, {1, 2, 63, 64, 65, 66, 127, 128, 129, 199, 200, 201, 299, kRows});
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A cell of two species emptied one individual at a time, then filled
// again, with species of other blocks: the list of an empty cell holds and
// grows back.
TEST(RichCell, FollowsItsCellToEmptyAndBack) {
  CellGrid grid;
  grid.Allocate(200, 1);
  grid.Set(3, 1, 1, 2);
  grid.Set(70, 1, 1, 1);
  RichCell rich(grid.Entries(1, 1));
  for (const int32_t s : {3, 70, 3}) {
    Change(grid, rich, s, -1);
    rich.Settle(grid.Entries(1, 1));
    ASSERT_EQ(rich.BrokenInvariant(grid.Entries(1, 1)), std::nullopt);
  }
  EXPECT_TRUE(grid.Entries(1, 1).empty());
  for (const int32_t s : {150, 3, 150, 1, 64, 65}) {
    Change(grid, rich, s, 1);
    rich.Settle(grid.Entries(1, 1));
  }
  ExpectPicksInEveryMode(rich, grid, {1, 3, 64, 65, 150});
}

// A species beyond the rows the summary covers makes it build itself anew
// when the changes settle.
TEST(RichCell, SpeciesBeyondItsRowsMakesTheSummaryAnew) {
  CellGrid grid;
  grid.Allocate(400, 1);
  for (int32_t s = 1; s <= 10; ++s) grid.Set(s, 1, 1, s % 3 + 1);
  RichCell rich(grid.Entries(1, 1));
  Change(grid, rich, 300, 1);
  EXPECT_EQ(rich.BrokenInvariant(grid.Entries(1, 1)), "its row summary waits to be built anew");
  Change(grid, rich, 300, 1);
  Change(grid, rich, 5, -1);
  rich.Settle(grid.Entries(1, 1));
  ExpectPicksInEveryMode(rich, grid, {1, 5, 10, 11, 300});
}

// A change the cell never saw leaves sums and counts that do not fit the
// cell; the check names the first.
TEST(RichCell, CheckFindsAChangeTheCellNeverSaw) {
  CellGrid grid;
  grid.Allocate(4, 1);
  grid.Set(1, 1, 1, 3);
  grid.Set(2, 1, 1, 1);
  RichCell rich(grid.Entries(1, 1));
  rich.Apply(RichCell::Change{2, 1, 1, 2});
  rich.Settle(grid.Entries(1, 1));
  EXPECT_EQ(rich.BrokenInvariant(grid.Entries(1, 1)), "row summary: block 0: 5 individuals, its rows hold 4");
}

}  // namespace
}  // namespace varokin::fast
