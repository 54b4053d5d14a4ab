// The habitat as blocks: the side of a block for a grid, the number of
// blocks along a side, and the mean of a block, partial blocks at the edge
// included.
#include "results/habitat_blocks.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(HabitatBlocks, SideAndMeans) {
  const struct {
    int32_t areal;
    bool whole;
    int32_t side;
    int32_t blocks;
  } cases[] = {{5, false, 1, 5},     {257, false, 1, 257},  {258, false, 2, 129},
               {513, false, 2, 257}, {1025, false, 4, 257}, {1025, true, 1, 1025}};
  for (const auto& c : cases) {
    EXPECT_EQ(HabitatBlockSide(c.areal, c.whole), c.side) << c.areal;
    EXPECT_EQ(HabitatBlocks(c.areal, c.side), c.blocks) << c.areal;
    EXPECT_LE(HabitatBlocks(c.areal, c.side), c.whole ? c.areal : kWholeHabitatSide);
  }
  HabitatGrid habitat;
  habitat.Allocate(5);
  for (int32_t x = 1; x <= 5; ++x) {
    for (int32_t y = 1; y <= 5; ++y) habitat.at(x, y) = static_cast<float>(10 * x + y);
  }
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 1, 1), (11.0 + 12.0 + 21.0 + 22.0) / 4.0);
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 3, 2), (53.0 + 54.0) / 2.0);  // a partial block at the edge
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 3, 3), 55.0);
}

}  // namespace
}  // namespace varokin
