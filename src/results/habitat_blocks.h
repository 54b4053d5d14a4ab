// The habitat grid as the tables show it: whole up to a side of
// kWholeHabitatSide cells, larger grids as the means of square blocks on a
// grid of at most kWholeHabitatSide x kWholeHabitatSide blocks.
#pragma once

#include <cstdint>

#include "base/habitat_grid.h"

namespace varokin {

constexpr int32_t kWholeHabitatSide = 257;

// The side of the blocks: 1 when the grid is shown whole (asked for, or
// small enough), else the smallest side that needs at most
// kWholeHabitatSide blocks along each axis.
int32_t HabitatBlockSide(int32_t areal, bool whole);

// Blocks along each axis for blocks of this side (the last may be partial).
int32_t HabitatBlocks(int32_t areal, int32_t side);

// The mean habitat of block (bx, by), from 1, of the cells inside the grid.
double HabitatBlockMean(const HabitatGrid& habitat, int32_t side, int32_t bx, int32_t by);

}  // namespace varokin
