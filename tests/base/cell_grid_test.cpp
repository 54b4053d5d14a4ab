// The cell grid: counts kept as each cell's list of the species present or,
// for cells of many species, as counts of rows, with the totals of cells,
// species and the whole grid.
#include "base/cell_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace varokin {
namespace {

std::vector<int32_t> SpeciesIn(const CellGrid& grid, int32_t x, int32_t y) {
  std::vector<int32_t> species;
  grid.ForEachEntry(x, y, [&species](const CellEntry& entry) { species.push_back(entry.species); });
  return species;
}

std::vector<CellEntry> EntriesOf(const CellGrid& grid, int32_t x, int32_t y) {
  std::vector<CellEntry> entries;
  grid.ForEachEntry(x, y, [&entries](const CellEntry& entry) { entries.push_back(entry); });
  return entries;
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
  EXPECT_EQ(grid.SpeciesIn(1, 1), 0u);

  // A count that reaches 0 leaves the list; setting 0 where none is adds nothing.
  grid.Add(4, 1, 2, -1);
  grid.Set(6, 2, 1, 0);
  EXPECT_EQ(SpeciesIn(grid, 1, 2), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(grid.SpeciesIn(2, 1), 0u);
  EXPECT_EQ(grid.SpeciesTotal(4), 7);
  EXPECT_EQ(grid.GridTotal(), 14);

  // One individual removed where there is one, none where there is none.
  EXPECT_TRUE(grid.RemoveOne(5, 1, 2));
  EXPECT_FALSE(grid.RemoveOne(4, 1, 2));
  EXPECT_EQ(grid.Count(5, 1, 2), 2);
  EXPECT_EQ(grid.SpeciesTotal(5), 2);
  EXPECT_EQ(grid.GridTotal(), 13);

  grid.Clear();
  EXPECT_EQ(grid.SpeciesIn(1, 2), 0u);
  EXPECT_EQ(grid.GridTotal(), 0);
  EXPECT_EQ(grid.SpeciesTotal(5), 0);
}

// Many cells growing and shrinking in turn move their lists around the
// shared stores, and, with bounds that make cells of a few species keep
// counts of rows, between lists of entries and counts of rows: every count,
// list and total stays what a plain map of counts says, and the bitmap of
// occupied cells follows the totals.
class ListsStayExact : public ::testing::TestWithParam<ListLayout> {};

TEST_P(ListsStayExact, WhileTheStoresGrowAndCompact) {
  constexpr int32_t kAreal = 12;
  constexpr int32_t kSpecies = 40;
  CellGrid grid;
  grid.Allocate(kSpecies, kAreal, GetParam());
  std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> counts;
  std::mt19937 random(11);
  auto pick = [&](int32_t high) { return std::uniform_int_distribution<int32_t>(1, high)(random); };
  for (int step = 0; step < 200000; ++step) {
    const int32_t x = pick(kAreal), y = pick(kAreal), s = pick(kSpecies);
    int32_t& count = counts[{s, x, y}];
    if (pick(3) == 1) {
      count = pick(4) - 1;  // often 0: cells empty and fill again
      grid.Set(s, x, y, count);
    } else if (count > 0 && pick(2) == 1) {
      grid.Add(s, x, y, -1);
      --count;
    } else {
      grid.Add(s, x, y, 1);
      ++count;
    }
  }
  int64_t gridTotal = 0;
  for (int32_t x = 1; x <= kAreal; ++x) {
    for (int32_t y = 1; y <= kAreal; ++y) {
      std::vector<CellEntry> expected;
      int64_t total = 0;
      for (int32_t s = 1; s <= kSpecies; ++s) {
        const int32_t count = counts[{s, x, y}];
        if (count > 0) expected.push_back({s, count});
        total += count;
        EXPECT_EQ(grid.Count(s, x, y), count);
      }
      const std::vector<CellEntry> entries = EntriesOf(grid, x, y);
      ASSERT_EQ(entries.size(), expected.size()) << x << " " << y;
      ASSERT_EQ(grid.SpeciesIn(x, y), expected.size()) << x << " " << y;
      for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(entries[k].species, expected[k].species);
        EXPECT_EQ(entries[k].count, expected[k].count);
      }
      EXPECT_EQ(grid.CellTotal(x, y), total);
      EXPECT_EQ(grid.Occupied(x, y), total > 0);
      gridTotal += total;
    }
  }
  EXPECT_EQ(grid.GridTotal(), gridTotal);
}

// Entry lists only, the bounds of a run, and cells kept by rows from four
// species or from one (at one species for every 4 or 64 rows).
INSTANTIATE_TEST_SUITE_P(Layouts, ListsStayExact,
                         ::testing::Values(kEntryListsOnly, ListLayout{}, ListLayout{4, 4}, ListLayout{1, 64}));

// A slot that a list outgrows or no longer fills goes to the next list that
// needs one of its size: cells that fill up with every species and empty
// again, one after the other, keep reusing the same few slots instead of
// taking new ones, and their lists stay exact.
TEST(CellGrid, ReusesTheSlotsThatListsGiveUp) {
  constexpr int32_t kAreal = 8;
  constexpr int32_t kSpecies = 40;
  CellGrid grid;
  grid.Allocate(kSpecies, kAreal);
  for (int round = 0; round < 20; ++round) {
    for (int32_t x = 1; x <= kAreal; ++x) {
      for (int32_t y = 1; y <= kAreal; ++y) {
        // Species join from either end, so that lists grow and shrink at
        // their front as well as at their back.
        for (int32_t k = 1; k <= kSpecies; ++k) grid.Add(round % 2 == 0 ? k : kSpecies + 1 - k, x, y, k);
        ASSERT_EQ(grid.SpeciesIn(x, y), static_cast<size_t>(kSpecies));
        for (int32_t s = 1; s <= kSpecies; ++s) ASSERT_EQ(grid.Count(s, x, y), round % 2 == 0 ? s : kSpecies + 1 - s);
        // Species leave from both ends in turn: 1, 40, 2, 39, ...
        for (int32_t k = 1; k <= kSpecies; ++k) grid.Set(k % 2 == 1 ? (k + 1) / 2 : kSpecies + 1 - k / 2, x, y, 0);
        ASSERT_FALSE(grid.Occupied(x, y));
      }
    }
  }
  // One list of 40 at a time: slots of 2, 4, ... 64 entries, each taken
  // again by the next cell; each slot begins at a multiple of its size, so
  // the slot of 4 leaves a slot of 2 before it.
  EXPECT_LE(grid.StoredEntries(), size_t{2 + 2 + 4 + 8 + 16 + 32 + 64});
  EXPECT_EQ(grid.GridTotal(), 0);
}

// A list shifts whichever side of it is shorter into the room its slot has
// there, and the other side once that room is used up: lists that grow only
// at their front, only at their back or from the middle out, and then shrink
// from the other end, stay exact, and a list moves to a larger slot only
// when it fills its slot.
TEST(CellGrid, ListsGrowAndShrinkAtEitherEndWithinTheirSlot) {
  constexpr int32_t kSpecies = 512;  // lists in slots of up to 512 entries
  const std::vector<std::vector<int32_t>> orders = [] {
    std::vector<int32_t> up, down, outward;
    for (int32_t k = 1; k <= kSpecies; ++k) {
      up.push_back(k);
      down.push_back(kSpecies + 1 - k);
      outward.push_back(k % 2 == 1 ? kSpecies / 2 - k / 2 : kSpecies / 2 + k / 2);
    }
    return std::vector<std::vector<int32_t>>{up, down, outward};
  }();
  for (const std::vector<int32_t>& order : orders) {
    CellGrid grid;
    grid.Allocate(kSpecies, 1, kEntryListsOnly);
    std::vector<int32_t> expected;
    for (const int32_t s : order) {
      grid.Add(s, 1, 1, s);
      expected.insert(std::lower_bound(expected.begin(), expected.end(), s), s);
      ASSERT_EQ(SpeciesIn(grid, 1, 1), expected) << order.front() << " " << s;
    }
    // Slots of 2, 4, ... 512 entries, the larger ones each at a multiple of
    // its size.
    EXPECT_LE(grid.StoredEntries(), size_t{2 * kSpecies}) << order.front();
    for (const int32_t s : order) {
      ASSERT_EQ(grid.Count(s, 1, 1), s);
      grid.Add(s, 1, 1, -s);
      expected.erase(std::lower_bound(expected.begin(), expected.end(), s));
      ASSERT_EQ(SpeciesIn(grid, 1, 1), expected) << order.front() << " " << s;
    }
    EXPECT_EQ(grid.GridTotal(), 0);
  }
}

// The listener hears every change that alters a count, with its cell,
// species and the counts before and after; a change to the same count is no
// change.
TEST(CellGrid, TellsItsListenerOfEveryChange) {
  struct Recorder final : CountListener {
    void CountChanged(int32_t x, int32_t y, int32_t s, int32_t before, int32_t after) override {
      heard.push_back({x, y, s, before, after});
    }
    std::vector<std::vector<int32_t>> heard;
  } recorder;
  CellGrid grid;
  grid.Allocate(3, 2);
  grid.SetListener(&recorder);
  grid.Add(2, 1, 2, 4);
  grid.Set(2, 1, 2, 4);
  grid.Add(3, 1, 2, 1);
  grid.Add(1, 1, 2, 2);
  grid.Add(2, 1, 2, -1);
  grid.Set(3, 2, 2, 0);
  grid.Set(2, 1, 2, 0);
  grid.SetListener(nullptr);
  grid.Add(1, 1, 1, 1);
  EXPECT_EQ(recorder.heard, (std::vector<std::vector<int32_t>>{
                                {1, 2, 2, 0, 4}, {1, 2, 3, 0, 1}, {1, 2, 1, 0, 2}, {1, 2, 2, 4, 3}, {1, 2, 2, 3, 0}}));
}

// A cell takes counts of rows once it fills its list's room with enough
// species for its rows, whatever the order in which they come, and gives
// them up below half of either bound or for a count beyond 65,535; a species
// beyond its rows brings more rows; a cell whose species lie thinly over
// many rows keeps its entries.
TEST(CellGrid, CellsOfManySpeciesKeepCountsByRows) {
  constexpr int32_t kSpecies = 1000;
  CellGrid grid;
  grid.Allocate(kSpecies, 2);
  std::vector<int32_t> order;
  for (int32_t s = 1; s <= 300; ++s) order.push_back(s);
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  for (size_t k = 0; k < order.size(); ++k) {
    grid.Add(order[k], 1, 1, order[k] % 7 + 1);
    // 300 rows need 38 species; a list of 64 fills its room.
    ASSERT_EQ(grid.RowCounts(1, 1).empty(), k + 1 <= 64) << k;
  }
  EXPECT_EQ(grid.RowCounts(1, 1).size() % 64, 0u);
  EXPECT_GE(grid.RowCounts(1, 1).size(), 300u);
  for (int32_t s = 1; s <= 300; ++s) ASSERT_EQ(grid.Count(s, 1, 1), s % 7 + 1) << s;
  EXPECT_EQ(grid.LastSpecies(1, 1), 300);

  // A species far beyond the rows: rows up to it, still dense enough.
  grid.Add(900, 1, 1, 3);
  EXPECT_GE(grid.RowCounts(1, 1).size(), 900u);
  EXPECT_EQ(grid.Count(900, 1, 1), 3);
  EXPECT_EQ(grid.LastSpecies(1, 1), 900);
  EXPECT_EQ(
      grid.CellTotal(1, 1), grid.SpeciesTotal(900) + [&] {
        int64_t sum = 0;
        for (int32_t s = 1; s <= 300; ++s) sum += s % 7 + 1;
        return sum;
      }());

  // A count beyond 16 bits: back to entries, and to rows no more while it
  // stays.
  grid.Set(5, 1, 1, 70000);
  EXPECT_TRUE(grid.RowCounts(1, 1).empty());
  EXPECT_EQ(grid.Count(5, 1, 1), 70000);
  for (int32_t s = 301; s <= 600; ++s) grid.Add(s, 1, 1, 1);
  EXPECT_TRUE(grid.RowCounts(1, 1).empty());
  grid.Set(5, 1, 1, 2);
  for (int32_t s = 601; s <= 700; ++s) grid.Add(s, 1, 1, 1);
  EXPECT_FALSE(grid.RowCounts(1, 1).empty());

  // Species leaving: below half the species its rows need, entries again.
  const size_t rows = grid.RowCounts(1, 1).size();
  for (int32_t s = 1; s <= 700 && !grid.RowCounts(1, 1).empty(); ++s) grid.Set(s, 1, 1, 0);
  EXPECT_LT(2 * grid.SpeciesIn(1, 1) * 8, rows);
  const std::vector<CellEntry> left = EntriesOf(grid, 1, 1);
  ASSERT_EQ(left.size(), grid.SpeciesIn(1, 1));
  EXPECT_EQ(left.back().species, 900);
  EXPECT_EQ(grid.ListedEntries(1, 1).size(), left.size());

  // Species one in every ten rows stay a list of entries.
  for (int32_t s = 10; s <= kSpecies; s += 10) grid.Add(s, 2, 1, 1);
  EXPECT_TRUE(grid.RowCounts(2, 1).empty());
  EXPECT_EQ(grid.ListedEntries(2, 1).size(), 100u);
}

// The counts of rows take no more than twice the room of the entries they
// stand for.
TEST(CellGrid, CountsOfRowsTakeAtMostTwiceTheRoomOfTheirEntries) {
  constexpr int32_t kSpecies = 4900;
  CellGrid grid;
  grid.Allocate(kSpecies, 4);
  std::mt19937 random(3);
  for (int32_t s = 1; s <= kSpecies; ++s) {
    for (int32_t x = 1; x <= 4; ++x) {
      for (int32_t y = 1; y <= 4; ++y) {
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) grid.Add(s, x, y, 1);
      }
    }
  }
  const CellGrid::ListRoom room = grid.Room();
  EXPECT_EQ(room.entries, 0u);
  size_t entries = 0;
  for (int32_t x = 1; x <= 4; ++x) {
    for (int32_t y = 1; y <= 4; ++y) entries += grid.SpeciesIn(x, y);
  }
  EXPECT_LE(room.rowCounts, 2 * entries * sizeof(CellEntry));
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
