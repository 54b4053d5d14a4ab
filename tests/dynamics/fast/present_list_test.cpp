// The list of present species against the full cell list: after every tally
// of every small cell, every random value picks the same row and species,
// whether the list copies the cell at each tally or keeps it from tally to
// tally (a cell the grid keeps by rows: a rich cell) and follows its changes;
// a cell kept while the grid keeps it by rows; and the check of its
// invariants against the grid.
#include "dynamics/fast/present_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/reference/cell_list.h"

namespace varokin::fast {
namespace {

using reference::CellList;
using testing::SeedBeforeUniform;

// The two ways the present list keeps a cell of two species or more: copied
// at every tally (a grid of lists of entries), or kept from tally to tally
// (a grid that keeps every cell of up to 1024 rows by rows).
constexpr ListLayout kCopied = kEntryListsOnly;
constexpr ListLayout kKept{1, 1024};
const char* KeptName(const ListLayout& layout) {
  return layout.rowCountsFrom == kKept.rowCountsFrom ? "kept" : "copied";
}

std::string Describe(const std::vector<int32_t>& counts, TallyMode mode, int32_t p) {
  std::string text = "counts";
  for (int32_t c : counts) text += " " + std::to_string(c);
  const char* names[] = {"full", "afterBirth", "afterDeath"};
  return text + ", " + names[static_cast<int>(mode)] + " from " + std::to_string(p);
}

// Picks the uniform value u from both lists, already tallied, and compares
// the row, the species at it and the last pick.
void ExpectSamePick(CellList& full, PresentList& present, float u, const std::string& what) {
  RandomStream random(SeedBeforeUniform(u));
  const int32_t row = full.Pick(random);
  random.SetSeed(SeedBeforeUniform(u));
  ASSERT_EQ(present.Pick(random), row) << what << ", u " << u;
  ASSERT_EQ(present.SpeciesAt(row), full.SpeciesAt(row)) << what << ", u " << u;
  ASSERT_EQ(present.LastPick(), row);
}

// Tallies cell (1, 1) with both lists and compares the total, the species at
// row 1 and, for a draw in the middle of every individual's share, the row
// and species picked.
void ExpectSameTally(const CellGrid& grid, CellList& full, PresentList& present, const std::vector<int32_t>& counts,
                     TallyMode mode, int32_t p) {
  const auto n = static_cast<int32_t>(counts.size());
  full.Tally(grid, n, 1, 1, mode, p);
  present.Tally(grid, n, 1, 1, mode, p);
  ASSERT_EQ(present.BrokenInvariant(), std::nullopt) << Describe(counts, mode, p);
  ASSERT_EQ(full.CellTotal(), present.CellTotal()) << Describe(counts, mode, p);
  ASSERT_EQ(full.SpeciesAt(1), present.SpeciesAt(1)) << Describe(counts, mode, p);
  ASSERT_EQ(present.LastMode(), mode);
  const auto total = static_cast<int32_t>(full.CellTotal());
  for (int32_t individual = 0; individual < total; ++individual) {
    const float u = (static_cast<float>(individual) + 0.5f) / static_cast<float>(total);
    ExpectSamePick(full, present, u, Describe(counts, mode, p) + ", individual " + std::to_string(individual));
  }
}

// Every cell of up to 7 species rows with counts 0 to 3, every mode, every
// starting row: the passes over absent species are reproduced exactly,
// including the downward pass that stops comparing at the first absent one.
TEST(PresentList, OrdersAndNumbersLikeTheFullListForEverySmallCell) {
  constexpr int32_t kMaxRows = 7;
  constexpr int32_t kMaxCount = 3;
  for (const ListLayout& layout : {kCopied, kKept}) {
    SCOPED_TRACE(KeptName(layout));
    for (int32_t n = 1; n <= kMaxRows; ++n) {
      CellGrid grid;
      grid.Allocate(n, 1, layout);
      CellList full(n);
      PresentList present(grid);
      std::vector<int32_t> counts(static_cast<size_t>(n), 0);
      for (;;) {
        for (int32_t s = 1; s <= n; ++s) grid.Set(s, 1, 1, counts[static_cast<size_t>(s - 1)]);
        ExpectSameTally(grid, full, present, counts, TallyMode::full, 0);
        for (int32_t p = 0; p <= n; ++p) {
          ExpectSameTally(grid, full, present, counts, TallyMode::afterBirth, p);
          ExpectSameTally(grid, full, present, counts, TallyMode::afterDeath, p);
        }
        if (::testing::Test::HasFatalFailure()) return;
        size_t digit = 0;  // next list of counts, as a number in base kMaxCount + 1
        while (digit < counts.size() && counts[digit] == kMaxCount) counts[digit++] = 0;
        if (digit == counts.size()) break;
        ++counts[digit];
      }
    }
  }
}

// Longer cells with many equal counts, where the exchange sort moves species
// of one count past each other in long chains; and cells of a few species
// with counts far above their number, whose counts are sorted rather than
// tallied count by count.
TEST(PresentList, OrdersAndNumbersLikeTheFullListForLongerCells) {
  struct Shape {
    int32_t fewestRows, mostRows, largestCount;
  };
  const Shape shapes[] = {{8, 200, 8}, {2, 12, 600}};
  for (const ListLayout& layout : {kCopied, kKept}) {
    SCOPED_TRACE(KeptName(layout));
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
      const Shape& shape = shapes[trial % 2];
      const int32_t n = std::uniform_int_distribution<int32_t>(shape.fewestRows, shape.mostRows)(random);
      const int32_t largest = std::uniform_int_distribution<int32_t>(1, shape.largestCount)(random);
      CellGrid grid;
      grid.Allocate(n, 1, layout);
      CellList full(n);
      PresentList present(grid);
      std::vector<int32_t> counts;
      for (int32_t s = 1; s <= n; ++s) {
        counts.push_back(std::uniform_int_distribution<int32_t>(0, largest)(random));
        grid.Set(s, 1, 1, counts.back());
      }
      if (grid.CellTotal(1, 1) == 0) continue;
      ExpectSameTally(grid, full, present, counts, TallyMode::full, 0);
      const int32_t p = std::uniform_int_distribution<int32_t>(1, n)(random);
      ExpectSameTally(grid, full, present, counts, TallyMode::afterBirth, p);
      ExpectSameTally(grid, full, present, counts, TallyMode::afterDeath, p);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A kept list follows a long walk of changes by one individual in several
// cells (species entering and leaving, counts rising and falling, in cells
// tallied or not), and picks between them see each cell as it was at its
// last tally, not the changes made since. Two walks: changes anywhere in
// cells of many small counts; and changes among a few rows of small counts
// in cells whose other species are many, so that the lowest count of a cell
// comes and goes, often several times between two tallies.
TEST(PresentList, KeptListFollowsChangesOneByOne) {
  constexpr int32_t kRows = 260;  // more than four blocks of rows
  constexpr int32_t kCells = 3;
  struct Walk {
    const char* name;
    int32_t smallRows;  // rows 1 .. smallRows start small or absent, the others absent or large
    int32_t changedRows;
  };
  for (const Walk walk : {Walk{"many small counts", kRows, kRows}, Walk{"lowest count comes and goes", 8, 8}}) {
    SCOPED_TRACE(walk.name);
    std::mt19937 random(5);
    auto draw = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    CellGrid grid;
    grid.Allocate(kRows, kCells, kKept);
    for (int32_t x = 1; x <= kCells; ++x) {
      for (int32_t s = 1; s <= kRows; ++s) {
        // Mostly absent or small, a few large.
        const int32_t kind = draw(0, 9);
        grid.Set(s, x, 1, kind < 5 ? 0 : kind < 9 ? (s <= walk.smallRows ? draw(1, 4) : 0) : draw(5, 60));
      }
    }
    CellList full(kRows);
    PresentList present(grid);
    const TallyMode modes[] = {TallyMode::full, TallyMode::afterBirth, TallyMode::afterDeath};
    for (int step = 0; step < 20000; ++step) {
      const int32_t x = draw(1, kCells);
      const TallyMode mode = modes[draw(0, 2)];
      const int32_t p = draw(0, kRows);
      full.Tally(grid, kRows, x, 1, mode, p);
      present.Tally(grid, kRows, x, 1, mode, p);
      const std::string what = "step " + std::to_string(step);
      ASSERT_EQ(present.CellTotal(), full.CellTotal()) << what;
      ASSERT_EQ(present.SpeciesAt(1), full.SpeciesAt(1)) << what;
      // Changes to the tallied cell and to others, then picks from the list.
      for (int change = draw(0, 3); change > 0; --change) {
        const int32_t cx = draw(1, kCells);
        const int32_t s = draw(1, walk.changedRows);
        if (grid.Count(s, cx, 1) > 0 && draw(0, 1) == 0) {
          grid.Add(s, cx, 1, -1);
        } else {
          grid.Add(s, cx, 1, 1);
        }
      }
      if (step % 16 == 0) {
        ASSERT_EQ(present.BrokenInvariant(), std::nullopt) << what;
      }
      for (int k = 0; k < 12; ++k) {
        ExpectSamePick(full, present, static_cast<float>(draw(0, (1 << 24) - 1)) * 5.9604645e-8f, what);
      }
    }
  }
}

// Rows above the species in use are not part of the list.
TEST(PresentList, LeavesOutRowsAboveTheSpeciesInUse) {
  for (const ListLayout& layout : {kCopied, kKept}) {
    CellGrid grid;
    grid.Allocate(4, 1, layout);
    grid.Set(2, 1, 1, 1);
    grid.Set(4, 1, 1, 5);
    PresentList list(grid);
    list.Tally(grid, 3, 1, 1, TallyMode::full, 0);
    EXPECT_EQ(list.CellTotal(), 1.0f);
    RandomStream random;
    EXPECT_EQ(list.Pick(random), 1);
    EXPECT_EQ(list.SpeciesAt(1), 2);
  }
}

// A cell of more individuals than a float counts exactly sums its counts in
// list order with rounding, as the full list does, and is counted.
TEST(PresentList, CellBeyondExactFloatSumsPicksByTheRoundedSums) {
  const std::vector<int32_t> counts = {16777215, 3, 16777215, 5, 1};
  CellGrid grid;
  grid.Allocate(5, 1, kKept);
  for (int32_t s = 1; s <= 5; ++s) grid.Set(s, 1, 1, counts[static_cast<size_t>(s - 1)]);
  CellList full(5);
  PresentList present(grid);
  for (TallyMode mode : {TallyMode::full, TallyMode::afterBirth, TallyMode::afterDeath}) {
    full.Tally(grid, 5, 1, 1, mode, 4);
    present.Tally(grid, 5, 1, 1, mode, 4);
    EXPECT_EQ(present.CellTotal(), full.CellTotal());
    for (float u : {0.0f, 0.4999999f, 0.5f, 0.9999999f, 0.99999994f}) ExpectSamePick(full, present, u, "rounded");
  }
  EXPECT_EQ(present.LiteralTallies(), 3);
}

// An empty cell is known from the bitmap of occupied cells: nothing to pick,
// row 1 holds species 1 with no individual.
TEST(PresentList, EmptyCellHasNothingToPick) {
  CellGrid grid;
  grid.Allocate(3, 2);
  grid.Set(2, 1, 1, 4);
  PresentList list(grid);
  list.Tally(grid, 3, 2, 2, TallyMode::afterBirth, 2);
  EXPECT_EQ(list.CellTotal(), 0.0f);
  EXPECT_EQ(list.LastMode(), TallyMode::afterBirth);
  RandomStream random(9);
  EXPECT_EQ(list.Pick(random), 0);
  EXPECT_EQ(random.Seed(), static_cast<int32_t>(9u * 69069u + 1u));  // one draw all the same
  EXPECT_EQ(list.SpeciesAt(1), 1);
}

// Changes the count of species s in cell (x, y) without telling the list: a
// change the list missed.
void ChangeBehindItsBack(CellGrid& grid, int32_t s, int32_t x, int32_t y, int32_t delta) {
  CountListener* listener = grid.SetListener(nullptr);
  grid.Add(s, x, y, delta);
  grid.SetListener(listener);
}

// A cell keeps its list while the grid keeps it by rows (from 65 species, a
// list of 64 filling its room, down to 32); until its first such cell the
// list does not follow the grid's changes. A change made behind the list's
// back shows in a cell that keeps its list and in no other.
TEST(PresentList, KeepsACellsListWhileTheGridKeepsItByRows) {
  constexpr int32_t kRows = 80;
  CellGrid grid;
  grid.Allocate(kRows, 2);
  for (int32_t s = 1; s <= 64; ++s) grid.Set(s, 1, 1, 1 + s % 3);
  grid.Set(2, 2, 2, 5);
  CellList full(kRows);
  PresentList present(grid);
  std::vector<int32_t> counts(static_cast<size_t>(kRows), 0);
  auto tally = [&](const char* what) {
    for (int32_t s = 1; s <= kRows; ++s) counts[static_cast<size_t>(s - 1)] = grid.Count(s, 1, 1);
    SCOPED_TRACE(what);
    ExpectSameTally(grid, full, present, counts, TallyMode::full, 0);
  };

  tally("a list of entries");
  EXPECT_TRUE(grid.RowCounts(1, 1).empty());
  EXPECT_EQ(grid.Listener(), nullptr);
  ChangeBehindItsBack(grid, 1, 1, 1, 1);
  EXPECT_EQ(present.BrokenInvariant(), std::nullopt);  // copied at every tally: nothing kept

  grid.Add(70, 1, 1, 1);
  ASSERT_FALSE(grid.RowCounts(1, 1).empty());
  tally("kept by rows");
  EXPECT_EQ(grid.Listener(), &present);
  // Down to 32 species one individual at a time: the cell keeps its list and
  // follows every change.
  for (int32_t s = 64; grid.SpeciesIn(1, 1) > 32; --s) {
    while (grid.Count(s, 1, 1) > 0) grid.Add(s, 1, 1, -1);
    tally("losing species");
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_FALSE(grid.RowCounts(1, 1).empty());
  tally("the cell tallied last no longer");
  present.Tally(grid, kRows, 2, 2, TallyMode::full, 0);
  ChangeBehindItsBack(grid, 1, 1, 1, 1);
  EXPECT_NE(present.BrokenInvariant(), std::nullopt);  // kept, and no longer true
  ChangeBehindItsBack(grid, 1, 1, 1, -1);
  EXPECT_EQ(present.BrokenInvariant(), std::nullopt);

  while (grid.Count(70, 1, 1) > 0) grid.Add(70, 1, 1, -1);
  ASSERT_TRUE(grid.RowCounts(1, 1).empty());
  tally("a list of entries again");
  present.Tally(grid, kRows, 2, 2, TallyMode::full, 0);
  ChangeBehindItsBack(grid, 1, 1, 1, 1);
  EXPECT_EQ(present.BrokenInvariant(), std::nullopt);  // its list given up
}

// The check names the first place where the list does not fit the grid: a
// kept cell changed behind its back, the cell tallied last changed behind its
// back, and a change of the cell tallied last that the grid then went past.
TEST(PresentList, CheckFindsAChangeMadeBehindItsBack) {
  constexpr int32_t kRows = 64;
  auto richGrid = [](CellGrid& grid) {
    grid.Allocate(kRows, 2, kKept);
    for (int32_t s = 1; s <= kRows; ++s) grid.Set(s, 1, 1, 2);
    grid.Set(1, 2, 1, 1);
  };
  {
    CellGrid grid;
    richGrid(grid);
    PresentList present(grid);
    present.Tally(grid, kRows, 1, 1, TallyMode::full, 0);
    present.Tally(grid, kRows, 2, 1, TallyMode::full, 0);
    ChangeBehindItsBack(grid, 3, 1, 1, 1);
    EXPECT_EQ(present.BrokenInvariant(), "cell (1, 1): levels: level 3: its bit of species row 3 (count 3)");
  }
  {
    CellGrid grid;
    richGrid(grid);
    PresentList present(grid);
    present.Tally(grid, kRows, 1, 1, TallyMode::full, 0);
    ChangeBehindItsBack(grid, 3, 1, 1, 1);
    EXPECT_EQ(present.BrokenInvariant(), "cell (1, 1): tallied with 128 individuals, it held 129");
  }
  {
    CellGrid grid;
    richGrid(grid);
    PresentList present(grid);
    present.Tally(grid, kRows, 1, 1, TallyMode::full, 0);
    grid.Add(3, 1, 1, 1);
    EXPECT_EQ(present.BrokenInvariant(), std::nullopt);  // the change waits for the next tally
    ChangeBehindItsBack(grid, 3, 1, 1, 1);
    EXPECT_EQ(present.BrokenInvariant(), "cell (1, 1): the change of species row 3 from 2 to 3 individuals left 4");
  }
}

}  // namespace
}  // namespace varokin::fast
