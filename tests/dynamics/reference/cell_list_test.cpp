// The cell list: its rebuild in species order, the three reorderings and the
// pick by running sums.
#include "dynamics/reference/cell_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "dynamics/dynamics_fixture.h"

namespace varokin::reference {
namespace {

using testing::SeedBeforeUniform;

// Species of rows 1 .. n after tallying cell (1, 1) with the given counts.
std::vector<int32_t> TalliedOrder(const std::vector<int32_t>& counts, TallyMode mode, int32_t p) {
  const auto n = static_cast<int32_t>(counts.size());
  CellGrid grid;
  grid.Allocate(n, 1);
  for (int32_t s = 1; s <= n; ++s) grid.Set(s, 1, 1, counts[static_cast<size_t>(s - 1)]);
  CellList list(n);
  // A first tally in another order shows that every tally starts afresh.
  list.Tally(grid, n, 1, 1, TallyMode::full, 0);
  list.Tally(grid, n, 1, 1, mode, p);
  std::vector<int32_t> order;
  for (int32_t row = 1; row <= n; ++row) order.push_back(list.SpeciesAt(row));
  return order;
}

TEST(CellList, ReordersByItsMode) {
  const struct {
    std::vector<int32_t> counts;
    TallyMode mode;
    int32_t p;
    std::vector<int32_t> order;
  } cases[] = {
      // The exchange sort: descending counts, equal counts in the order the
      // exchanges leave them.
      {{1, 2, 2, 3}, TallyMode::full, 0, {4, 3, 2, 1}},
      {{0, 5, 0, 5, 1}, TallyMode::full, 0, {2, 4, 5, 1, 3}},
      // One upward pass from the row picked last, on the list in species order.
      {{2, 1, 3, 1}, TallyMode::afterBirth, 3, {3, 1, 2, 4}},
      {{2, 1, 3, 1}, TallyMode::afterBirth, 1, {1, 2, 3, 4}},
      // One downward pass to the end, not stopping early.
      {{1, 2, 3, 0}, TallyMode::afterDeath, 1, {2, 3, 1, 4}},
      {{4, 1, 3, 2}, TallyMode::afterDeath, 2, {1, 3, 4, 2}},
      // No row picked: species order.
      {{1, 2, 3}, TallyMode::afterBirth, 0, {1, 2, 3}},
      {{1, 2, 3}, TallyMode::afterDeath, 0, {1, 2, 3}},
      // An empty cell is not reordered.
      {{0, 0, 0}, TallyMode::full, 0, {1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(TalliedOrder(c.counts, c.mode, c.p), c.order);
}

TEST(CellList, PicksByTheRunningSumsOfItsOrder) {
  CellGrid grid;
  grid.Allocate(2, 1);
  grid.Set(1, 1, 1, 1);
  grid.Set(2, 1, 1, 3);
  CellList list(2);
  list.Tally(grid, 2, 1, 1, TallyMode::full, 0);  // rows: species 2 (3), species 1 (1)
  EXPECT_EQ(list.CellTotal(), 4.0f);
  const struct {
    float u;
    int32_t row;
  } cases[] = {{0.0f, 1}, {0.7499999f, 1}, {0.75f, 2}, {0.99999994f, 2}};
  RandomStream random;
  for (const auto& c : cases) {
    random.SetSeed(SeedBeforeUniform(c.u));
    EXPECT_EQ(list.Pick(random), c.row) << c.u;
    EXPECT_EQ(list.LastPick(), c.row);
  }
}

TEST(CellList, PickInAnEmptyCellDrawsAndFindsNothing) {
  CellGrid grid;
  grid.Allocate(3, 1);
  CellList list(3);
  list.Tally(grid, 3, 1, 1, TallyMode::full, 0);
  RandomStream random(7);
  RandomStream expected(7);
  expected.Uniform();
  EXPECT_EQ(list.Pick(random), 0);
  EXPECT_EQ(list.LastPick(), 0);
  EXPECT_EQ(random.Seed(), expected.Seed());
}

TEST(CellList, SeedBeforeUniformGivesTheValue) {
  RandomStream random(SeedBeforeUniform(0.5f));
  EXPECT_EQ(random.Uniform(), 0.5f);
}

}  // namespace
}  // namespace varokin::reference
