/*
 * Reduces a large habitat grid to means of square blocks: the side is chosen first, then the
 * number of blocks follows from it, then each block is averaged.
 */
#include "results/habitat_blocks.h"

#include <algorithm>

namespace varokin {

int32_t HabitatBlocks(int32_t areal, int32_t side) { return (areal + side - 1) / side; }

int32_t HabitatBlockSide(int32_t areal, bool whole) {
  if (whole || areal <= kWholeHabitatSide) return 1;
  // Rounding up keeps the blocks within the limit: 515 cells give side 3 and 172 blocks.
  return HabitatBlocks(areal, kWholeHabitatSide);
}

double HabitatBlockMean(const HabitatGrid& habitat, int32_t side, int32_t bx, int32_t by) {
  const int32_t areal = habitat.Areal();
  const int32_t x0 = (bx - 1) * side + 1;
  const int32_t y0 = (by - 1) * side + 1;
  // The last block is cut at the grid's edge and averaged over its own cells: with 513 cells and
  // side 2, block 257 is one cell wide.
  const int32_t x1 = std::min(x0 + side - 1, areal);
  const int32_t y1 = std::min(y0 + side - 1, areal);
  double sum = 0.0;
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) sum += static_cast<double>(habitat.at(x, y));
  }
  return sum / (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1));
}

}  // namespace varokin
