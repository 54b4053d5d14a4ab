// The list of present species against the full cell list: after every tally
// of every small cell, every random value picks the same row and species.
#include "dynamics/present_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dynamics/cell_list.h"
#include "dynamics/dynamics_fixture.h"

namespace varokin {
namespace {

using testing::SeedBeforeUniform;

std::string Describe(const std::vector<int32_t>& counts, TallyMode mode, int32_t p) {
  std::string text = "counts";
  for (int32_t c : counts) text += " " + std::to_string(c);
  const char* names[] = {"full", "afterBirth", "afterDeath"};
  return text + ", " + names[static_cast<int>(mode)] + " from " + std::to_string(p);
}

// Tallies cell (1, 1) with both lists and compares the total, the species at
// row 1 and, for a draw in the middle of every individual's share, the row
// and species picked.
void ExpectSameTally(const CellGrid& grid, CellList& full, PresentList& present, const std::vector<int32_t>& counts,
                     TallyMode mode, int32_t p) {
  const auto n = static_cast<int32_t>(counts.size());
  full.Tally(grid, n, 1, 1, mode, p);
  present.Tally(grid, n, 1, 1, mode, p);
  ASSERT_EQ(full.CellTotal(), present.CellTotal()) << Describe(counts, mode, p);
  ASSERT_EQ(full.SpeciesAt(1), present.SpeciesAt(1)) << Describe(counts, mode, p);
  const auto total = static_cast<int32_t>(full.CellTotal());
  RandomStream random;
  for (int32_t individual = 0; individual < total; ++individual) {
    const float u = (static_cast<float>(individual) + 0.5f) / static_cast<float>(total);
    random.SetSeed(SeedBeforeUniform(u));
    const int32_t row = full.Pick(random);
    random.SetSeed(SeedBeforeUniform(u));
    ASSERT_EQ(present.Pick(random), row) << Describe(counts, mode, p) << ", individual " << individual;
    ASSERT_EQ(present.SpeciesAt(row), full.SpeciesAt(row)) << Describe(counts, mode, p);
    ASSERT_EQ(present.LastPick(), row);
  }
}

// Every cell of up to 7 species rows with counts 0 to 3, every mode, every
// starting row: the passes over absent species are reproduced exactly,
// including the downward pass that stops comparing at the first absent one.
TEST(PresentList, OrdersAndNumbersLikeTheFullListForEverySmallCell) {
  constexpr int32_t kMaxRows = 7;
  constexpr int32_t kMaxCount = 3;
  for (int32_t n = 1; n <= kMaxRows; ++n) {
    CellGrid grid;
    grid.Allocate(n, 1);
    CellList full(n);
    PresentList present;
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

// Longer cells with many equal counts, where the exchange sort moves species
// of one count past each other in long chains.
TEST(PresentList, OrdersAndNumbersLikeTheFullListForLongerCells) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t n = std::uniform_int_distribution<int32_t>(8, 40)(random);
    const int32_t largest = std::uniform_int_distribution<int32_t>(1, 8)(random);
    CellGrid grid;
    grid.Allocate(n, 1);
    CellList full(n);
    PresentList present;
    std::vector<int32_t> counts;
    for (int32_t s = 1; s <= n; ++s) {
      counts.push_back(std::uniform_int_distribution<int32_t>(0, largest)(random));
      grid.Set(s, 1, 1, counts.back());
    }
    ExpectSameTally(grid, full, present, counts, TallyMode::full, 0);
    const int32_t p = std::uniform_int_distribution<int32_t>(1, n)(random);
    ExpectSameTally(grid, full, present, counts, TallyMode::afterBirth, p);
    ExpectSameTally(grid, full, present, counts, TallyMode::afterDeath, p);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// A cell of more individuals than a float counts exactly sums its counts in
// list order with rounding, as the full list does.
TEST(PresentList, CellBeyondExactFloatSumsPicksByTheRoundedSums) {
  const std::vector<int32_t> counts = {16777215, 3, 16777215, 5, 1};
  CellGrid grid;
  grid.Allocate(5, 1);
  for (int32_t s = 1; s <= 5; ++s) grid.Set(s, 1, 1, counts[static_cast<size_t>(s - 1)]);
  CellList full(5);
  PresentList present;
  for (TallyMode mode : {TallyMode::full, TallyMode::afterBirth, TallyMode::afterDeath}) {
    full.Tally(grid, 5, 1, 1, mode, 4);
    present.Tally(grid, 5, 1, 1, mode, 4);
    EXPECT_EQ(present.CellTotal(), full.CellTotal());
    for (float u : {0.0f, 0.4999999f, 0.5f, 0.9999999f, 0.99999994f}) {
      RandomStream a(SeedBeforeUniform(u));
      RandomStream b(SeedBeforeUniform(u));
      const int32_t row = full.Pick(a);
      EXPECT_EQ(present.Pick(b), row) << u;
      EXPECT_EQ(present.SpeciesAt(row), full.SpeciesAt(row)) << u;
    }
  }
}

// Species rows above those in use are not part of the list.
TEST(PresentList, LeavesOutRowsAboveTheSpeciesInUse) {
  CellGrid grid;
  grid.Allocate(4, 1);
  grid.Set(2, 1, 1, 1);
  grid.Set(4, 1, 1, 5);
  PresentList list;
  list.Tally(grid, 3, 1, 1, TallyMode::full, 0);
  EXPECT_EQ(list.CellTotal(), 1.0f);
  RandomStream random;
  EXPECT_EQ(list.Pick(random), 1);
  EXPECT_EQ(list.SpeciesAt(1), 2);
}

}  // namespace
}  // namespace varokin
