// The list of present species against the full cell list: after every tally
// of every small cell, every random value picks the same row and species.
#include "dynamics/present_list.h"

#include <gtest/gtest.h>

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
