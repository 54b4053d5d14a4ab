// The count ladder against the exchange sort of the reference engine's cell
// list: for every individual of a cell, the row of the sorted list it lies
// in and the species there, as built and after changes by one individual
// (species entering and leaving, rungs made and given up, rungs moving past
// the first that lists its species); and the check of its invariants.
#include "dynamics/fast/count_ladder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dynamics/reference/cell_list.h"

namespace varokin::fast {
namespace {

// Every individual of cell (1, 1) of `grid` lies, by the ladder, in the row
// and species where the full tally of the cell list puts it; row 1 is the
// list's row 1; the invariants hold.
void ExpectSortedLikeTheCellList(const CountLadder& ladder, const CellGrid& grid) {
  const std::span<const CellEntry> entries = grid.ListedEntries(1, 1);
  ASSERT_EQ(ladder.BrokenInvariant(entries), std::nullopt);
  const int32_t rows = grid.SpeciesCapacity();
  reference::CellList list(rows);
  list.Tally(grid, rows, 1, 1, TallyMode::full, 0);
  auto species = [&entries](const CountLadder::Pick& pick) {
    return pick.species != 0 ? pick.species : entries[pick.position].species;
  };
  int64_t threshold = 0;
  for (int32_t row = 1; row <= rows; ++row) {
    const int32_t s = list.SpeciesAt(row);
    for (int32_t k = 0; k < grid.Count(s, 1, 1); ++k, ++threshold) {
      const CountLadder::Pick pick = ladder.Locate(threshold);
      ASSERT_EQ(pick.row, row) << "individual " << threshold;
      ASSERT_EQ(species(pick), s) << "individual " << threshold;
    }
  }
  EXPECT_EQ(ladder.Locate(threshold).row, 0);  // beyond the last individual
  if (!entries.empty()) {
    EXPECT_EQ(species(ladder.First()), list.SpeciesAt(1));
  }
}

CellGrid GridOf(const std::vector<int32_t>& counts) {
  CellGrid grid;
  grid.Allocate(static_cast<int32_t>(counts.size()), 1, kEntryListsOnly);
  for (size_t k = 0; k < counts.size(); ++k) grid.Set(static_cast<int32_t>(k) + 1, 1, 1, counts[k]);
  return grid;
}

TEST(CountLadder, SortsLikeTheExchangeSortAsBuilt) {
  const struct {
    const char* name;
    std::vector<int32_t> counts;  // by species row
  } cases[] = {
      {"an empty cell", {0, 0, 0}},
      {"one species", {0, 7, 0}},
      {"one count for all", {2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {"equal counts between larger ones", {1, 3, 1, 1, 4, 1, 3, 1, 5, 1, 1}},
      {"more counts than the rungs that keep no list", {9, 1, 8, 2, 7, 3, 6, 4, 5, 9, 1, 8, 2, 7, 3, 6, 4, 5}},
      {"absent species between present ones", {0, 2, 0, 0, 2, 1, 0, 3, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CellGrid grid = GridOf(c.counts);
    CountLadder ladder;
    ladder.Build(grid.ListedEntries(1, 1));
    ExpectSortedLikeTheCellList(ladder, grid);
  }
}

// A long walk of changes by one individual, told to the ladder as the grid
// makes them, a few between two settlements: counts of a few species rows
// run up and down past each other and to 0, so that rungs are made, given
// up and moved across the first rung that lists its species.
TEST(CountLadder, FollowsChangesOneByOne) {
  constexpr int32_t kRows = 40;
  std::mt19937 random(31);
  auto draw = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
  CellGrid grid;
  grid.Allocate(kRows, 1, kEntryListsOnly);
  for (int32_t s = 1; s <= kRows; ++s) grid.Set(s, 1, 1, draw(0, 12));
  CountLadder ladder;
  ladder.Build(grid.ListedEntries(1, 1));
  for (int step = 0; step < 3000; ++step) {
    for (int change = draw(1, 3); change > 0; --change) {
      // Most changes among the first rows, so that their species often
      // leave the cell and come back.
      const int32_t s = draw(0, 2) == 0 ? draw(1, kRows) : draw(1, 6);
      const int32_t before = grid.Count(s, 1, 1);
      const std::span<const CellEntry> entries = grid.ListedEntries(1, 1);
      const auto position = static_cast<size_t>(
          std::lower_bound(entries.begin(), entries.end(), s,
                           [](const CellEntry& entry, int32_t species) { return entry.species < species; }) -
          entries.begin());
      if (before > 0 && draw(0, 1) == 0) {
        grid.Add(s, 1, 1, -1);
        ladder.Decrement(s, before, position);
      } else {
        grid.Add(s, 1, 1, 1);
        ladder.Increment(s, before, position);
      }
    }
    ladder.Settle(grid.ListedEntries(1, 1));
    SCOPED_TRACE("step " + std::to_string(step));
    ExpectSortedLikeTheCellList(ladder, grid);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The check names a ladder that does not fit its cell: a change the cell
// never saw, and a series of changes not yet settled.
TEST(CountLadder, CheckFindsALadderThatDoesNotFitItsCell) {
  {
    const CellGrid grid = GridOf({2, 2});
    CountLadder ladder;
    ladder.Build(grid.ListedEntries(1, 1));
    ladder.Increment(1, 2, 0);
    EXPECT_EQ(ladder.BrokenInvariant(grid.ListedEntries(1, 1)), "rung 0 (count 2): its bit of species row 1 (count 2)");
  }
  {
    CellGrid grid = GridOf({1, 3, 5, 7, 9, 11});
    CountLadder ladder;
    ladder.Build(grid.ListedEntries(1, 1));
    grid.Add(1, 1, 1, 1);
    ladder.Increment(1, 1, 0);  // a new rung below the first that lists its species
    EXPECT_EQ(ladder.BrokenInvariant(grid.ListedEntries(1, 1)), "a rung waits for its list");
    ladder.Settle(grid.ListedEntries(1, 1));
    ExpectSortedLikeTheCellList(ladder, grid);
  }
}

}  // namespace
}  // namespace varokin::fast
