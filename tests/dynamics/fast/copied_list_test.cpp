// The list the fast engine copies from a cell at every tally, against the
// reference engine's cell list: the same total, and for every random value
// the same row and species, in every mode; a cell of more individuals than
// a float counts exactly sums with the same rounding; and the check of its
// invariants.
#include "dynamics/fast/copied_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dynamics/dynamics_fixture.h"
#include "dynamics/reference/cell_list.h"

namespace varokin::fast {
namespace {

using reference::CellList;
using testing::SeedBeforeUniform;

CellGrid GridOf(const std::vector<int32_t>& counts) {
  CellGrid grid;
  grid.Allocate(static_cast<int32_t>(counts.size()), 1, kEntryListsOnly);
  for (size_t k = 0; k < counts.size(); ++k) grid.Set(static_cast<int32_t>(k) + 1, 1, 1, counts[k]);
  return grid;
}

// The uniform value next after SeedBeforeUniform(u): u on the stream's grid
// of values.
float OnTheStream(float u) {
  RandomStream random(SeedBeforeUniform(u));
  return random.Uniform();
}

// Tallies cell (1, 1) with both lists; the copied list keeps its invariants
// and picks, for each of `draws`, the row and species the cell list picks.
void ExpectPicksLikeTheCellList(const CellGrid& grid, TallyMode mode, int32_t p, const std::vector<float>& draws) {
  const int32_t rows = grid.SpeciesCapacity();
  CellList full(rows);
  full.Tally(grid, rows, 1, 1, mode, p);
  CopiedList copied;
  copied.Tally(grid.ListedEntries(1, 1), grid.CellTotal(1, 1), mode, p);
  const std::string what = "mode " + std::to_string(static_cast<int>(mode)) + " from row " + std::to_string(p);
  ASSERT_EQ(copied.BrokenInvariant(), std::nullopt) << what;
  ASSERT_EQ(copied.CellTotal(), full.CellTotal()) << what;
  ASSERT_EQ(copied.SpeciesAt(1), full.SpeciesAt(1)) << what;
  for (const float u : draws) {
    const float value = OnTheStream(u);
    RandomStream random(SeedBeforeUniform(u));
    const int32_t row = full.Pick(random);
    ASSERT_EQ(copied.Pick(value), row) << what << ", u " << value;
    if (row != 0) {
      ASSERT_EQ(copied.PickedSpecies(), full.SpeciesAt(row)) << what << ", u " << value;
      ASSERT_EQ(copied.SpeciesAt(row), full.SpeciesAt(row)) << what << ", u " << value;
    }
    ASSERT_EQ(copied.BrokenInvariant(), std::nullopt) << what << ", u " << value;
  }
}

// A value in the middle of every individual's share, and the ends of [0, 1).
std::vector<float> DrawsOver(int64_t total) {
  std::vector<float> draws = {0.0f, 0.99999994f};
  for (int64_t individual = 0; individual < total; ++individual) {
    draws.push_back((static_cast<float>(individual) + 0.5f) / static_cast<float>(total));
  }
  return draws;
}

TEST(CopiedList, PicksLikeTheCellListInEveryMode) {
  const struct {
    const char* name;
    std::vector<int32_t> counts;  // by species row
  } cases[] = {
      {"an empty cell", {0, 0, 0}},
      {"one species", {0, 0, 4, 0}},
      {"absent species between present ones", {3, 0, 1, 0, 0, 3, 2, 0, 1}},
      {"ties in long chains", {1, 2, 1, 2, 3, 1, 2, 3, 1, 1, 2, 3, 3, 1, 2}},
      {"counts far above the species present", {500, 0, 3, 500, 0, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CellGrid grid = GridOf(c.counts);
    const std::vector<float> draws = DrawsOver(grid.CellTotal(1, 1));
    ExpectPicksLikeTheCellList(grid, TallyMode::full, 0, draws);
    for (int32_t p = 0; p <= static_cast<int32_t>(c.counts.size()); ++p) {
      ExpectPicksLikeTheCellList(grid, TallyMode::afterBirth, p, draws);
      ExpectPicksLikeTheCellList(grid, TallyMode::afterDeath, p, draws);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// More individuals than a float counts exactly: the cell's total and the
// running sums round as the cell list's float sums do, in list order.
TEST(CopiedList, CellBeyondExactFloatSumsRoundsLikeTheCellList) {
  const CellGrid grid = GridOf({16777215, 3, 16777215, 5, 1});
  CopiedList copied;
  copied.Tally(grid.ListedEntries(1, 1), grid.CellTotal(1, 1), TallyMode::full, 0);
  EXPECT_TRUE(copied.Literal());
  EXPECT_EQ(copied.CellTotal(), 33554436.0f);  // not the 33,554,439 individuals
  const std::vector<float> draws = {0.0f, 0.25f, 0.4999999f, 0.5f, 0.5000001f, 0.9999998f, 0.99999994f};
  ExpectPicksLikeTheCellList(grid, TallyMode::full, 0, draws);
  for (const int32_t p : {1, 2, 4, 5}) {
    ExpectPicksLikeTheCellList(grid, TallyMode::afterBirth, p, draws);
    ExpectPicksLikeTheCellList(grid, TallyMode::afterDeath, p, draws);
  }
}

TEST(CopiedList, EmptyCellHasNothingToPick) {
  CopiedList copied;
  copied.Tally({}, 0, TallyMode::afterDeath, 2);
  EXPECT_EQ(copied.CellTotal(), 0.0f);
  EXPECT_EQ(copied.Pick(0.5f), 0);
  EXPECT_EQ(copied.SpeciesAt(1), 1);  // the fallback row of a failed pick
  EXPECT_EQ(copied.BrokenInvariant(), std::nullopt);
}

// The check names a list that does not fit what it was given: a total that
// its entries do not hold, entries out of species order.
TEST(CopiedList, CheckFindsAListThatDoesNotFitItsCell) {
  const std::vector<CellEntry> entries = {{1, 3}, {2, 4}};
  CopiedList copied;
  copied.Tally(entries, 8, TallyMode::full, 0);
  EXPECT_EQ(copied.BrokenInvariant(), "total 8, its entries hold 7");
  const std::vector<CellEntry> unordered = {{2, 1}, {1, 1}};
  copied.Tally(unordered, 2, TallyMode::full, 0);
  EXPECT_EQ(copied.BrokenInvariant(), "entries out of species order");
}

}  // namespace
}  // namespace varokin::fast
