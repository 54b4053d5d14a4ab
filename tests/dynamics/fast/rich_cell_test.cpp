// The list of a rich cell against the reference engine's cell list: after a
// tally in every mode, from rows at the edges of its blocks and stretches of
// rows, every individual lies in the row and species where the cell list
// puts it, with counts on the levels and beyond them on the ladder; the
// list follows a walk of changes one by one, its cell emptied and filled
// again; a species beyond its rows is refused; and the check of its
// invariants.
#include "dynamics/fast/rich_cell.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dynamics/reference/cell_list.h"

namespace varokin::fast {
namespace {

// Every cell of the grid kept by rows.
constexpr ListLayout kByRows{1, 1 << 20};

// The change of species s of cell (1, 1) by `delta`, made in the grid and
// told to the rich cell, which settles.
void Change(CellGrid& grid, RichCell& rich, int32_t s, int32_t delta) {
  const int32_t before = grid.Count(s, 1, 1);
  grid.Add(s, 1, 1, delta);
  ASSERT_TRUE(rich.Apply(s, before, before + delta));
  rich.Settle(grid.RowCounts(1, 1));
}

// Tallied in `mode` from row p, every individual of cell (1, 1) lies in the
// row and species of the cell list's same tally, and row 1 holds its
// species.
void ExpectPicksLikeTheCellList(RichCell& rich, const CellGrid& grid, TallyMode mode, int32_t p) {
  const int32_t rows = grid.SpeciesCapacity();
  reference::CellList list(rows);
  list.Tally(grid, rows, 1, 1, mode, p);
  rich.See(grid.RowCounts(1, 1));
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

void ExpectPicksInEveryMode(RichCell& rich, const CellGrid& grid, const std::vector<int32_t>& starts) {
  ASSERT_EQ(rich.BrokenInvariant(grid.RowCounts(1, 1)), std::nullopt);
  ExpectPicksLikeTheCellList(rich, grid, TallyMode::full, 0);
  for (const int32_t p : starts) {
    ExpectPicksLikeTheCellList(rich, grid, TallyMode::afterBirth, p);
    ExpectPicksLikeTheCellList(rich, grid, TallyMode::afterDeath, p);
  }
}

// Every row at or next to the edge of a block of 64 rows, and the last.
std::vector<int32_t> EdgeRows(int32_t rows) {
  std::vector<int32_t> starts = {1, 2};
  for (int32_t edge = 64; edge < rows; edge += 64) {
    for (const int32_t p : {edge - 1, edge, edge + 1}) starts.push_back(p);
  }
  starts.push_back(rows);
  return starts;
}

// Cells over more than two stretches of 512 rows with many ties, blocks of
// no species between, runs of species present across the edges of blocks;
// with small counts (on the levels alone) and with counts far beyond them
// (the largest on the ladder, many of them equal).
TEST(RichCell, PicksLikeTheCellListInEveryMode) {
  constexpr int32_t kRows = 1150;
  struct Shape {
    const char* name;
    int32_t largest;  // of most species
    int32_t high;     // of one species in about twenty
  };
  const Shape shapes[] = {{"small counts", 2, 3}, {"counts to 9", 9, 9}, {"counts far beyond the levels", 5, 90}};
  std::mt19937 random(41);
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (int trial = 0; trial < 3; ++trial) {
      CellGrid grid;
      grid.Allocate(kRows, 1, kByRows);
      for (int32_t s = 1; s <= kRows; ++s) {
        const bool run = (s >= 60 && s <= 70) || (s >= 500 && s <= 530);  // across the edges of blocks
        const bool empty = s > 700 && s <= 900;                           // blocks without species
        if (!empty && (run || std::uniform_int_distribution<int>(0, 2)(random) == 0)) {
          const bool high = std::uniform_int_distribution<int>(0, 19)(random) == 0;
          grid.Set(s, 1, 1, std::uniform_int_distribution<int32_t>(1, high ? shape.high : shape.largest)(random));
        }
      }
      grid.Set(kRows, 1, 1, 5);
      RichCell rich(grid.RowCounts(1, 1), 1152);
      ExpectPicksInEveryMode(rich, grid, EdgeRows(kRows));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A walk of changes by one individual: species enter and leave, counts rise
// past the levels onto the ladder and fall back; after every few changes
// the cell picks like the cell list.
TEST(RichCell, FollowsChangesOneByOne) {
  constexpr int32_t kRows = 600;
  CellGrid grid;
  grid.Allocate(kRows, 1, kByRows);
  std::mt19937 random(9);
  auto draw = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
  for (int32_t s = 1; s <= kRows; s += draw(1, 4)) grid.Set(s, 1, 1, draw(1, 6));
  RichCell rich(grid.RowCounts(1, 1), kRows / 64 * 64 + 64);
  for (int step = 0; step < 3000; ++step) {
    // Changes near a few rows, so that counts climb high and species come
    // and go.
    const int32_t s = step % 3 == 0 ? draw(1, kRows) : draw(100, 120);
    const int32_t delta = grid.Count(s, 1, 1) > 0 && draw(0, 1) == 0 ? -1 : 1;
    Change(grid, rich, s, delta);
    if (::testing::Test::HasFatalFailure()) return;
    if (step % 500 == 0) {
      ExpectPicksInEveryMode(rich, grid, {1, 99, 100, 110, 128, 129, kRows});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  ExpectPicksInEveryMode(rich, grid, EdgeRows(kRows));
}

// A cell of two species emptied one individual at a time, then filled
// again, with species of other blocks: the list of an empty cell holds and
// grows back.
TEST(RichCell, FollowsItsCellToEmptyAndBack) {
  CellGrid grid;
  grid.Allocate(200, 1, kByRows);
  grid.Set(3, 1, 1, 2);
  grid.Set(70, 1, 1, 1);
  grid.Set(190, 1, 1, 1);
  ASSERT_EQ(grid.RowCounts(1, 1).size(), 192u);
  RichCell rich(grid.RowCounts(1, 1), 192);
  for (const int32_t s : {3, 70, 190, 3}) {
    Change(grid, rich, s, -1);
    if (grid.CellTotal(1, 1) > 0) {
      ASSERT_EQ(rich.BrokenInvariant(grid.RowCounts(1, 1)), std::nullopt);
    }
  }
  EXPECT_EQ(rich.Total(), 0);
  EXPECT_EQ(rich.LastSpecies(), 0);
  // The grid keeps no rows for an empty cell: the cell fills again from
  // counts of none.
  const std::vector<uint16_t> none(192, 0);
  ASSERT_EQ(rich.BrokenInvariant(none), std::nullopt);
  for (const int32_t s : {150, 3, 150, 1, 64, 65}) Change(grid, rich, s, 1);
  EXPECT_EQ(rich.LastSpecies(), 150);
  ExpectPicksInEveryMode(rich, grid, {1, 3, 64, 65, 150});
}

// A species beyond the rows the cell covers: the change is refused.
TEST(RichCell, RefusesASpeciesBeyondItsRows) {
  CellGrid grid;
  grid.Allocate(400, 1, kByRows);
  for (int32_t s = 1; s <= 10; ++s) grid.Set(s, 1, 1, s % 3 + 1);
  RichCell rich(grid.RowCounts(1, 1), 64);
  EXPECT_EQ(rich.Rows(), 64u);
  EXPECT_FALSE(rich.Apply(300, 0, 1));
  EXPECT_TRUE(rich.Apply(64, 0, 1));
}

// A change the cell never saw leaves levels, sums and counts that do not fit
// the cell; the check names the first.
TEST(RichCell, CheckFindsAChangeTheCellNeverSaw) {
  CellGrid grid;
  grid.Allocate(64, 1, kByRows);  // species 40 below is one of the grid's
  grid.Set(1, 1, 1, 3);
  grid.Set(2, 1, 1, 1);
  RichCell rich(grid.RowCounts(1, 1), 64);
  rich.Apply(2, 1, 2);
  rich.Settle(grid.RowCounts(1, 1));
  EXPECT_EQ(rich.BrokenInvariant(grid.RowCounts(1, 1)), "levels: level 2: its bit of species row 2 (count 1)");
  rich.Apply(2, 2, 1);
  rich.Settle(grid.RowCounts(1, 1));
  EXPECT_EQ(rich.BrokenInvariant(grid.RowCounts(1, 1)), std::nullopt);
  grid.Set(40, 1, 1, 1);
  EXPECT_EQ(rich.BrokenInvariant(grid.RowCounts(1, 1)), "levels: level 1: its bit of species row 40 (count 1)");
}

}  // namespace
}  // namespace varokin::fast
