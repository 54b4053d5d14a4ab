// Questions about where individuals are on the grid, asked by the dynamics
// to end searches that could never succeed.
#pragma once

#include <cstdint>

#include "community/cell_grid.h"

namespace varokin {

// No individual of species rows 1 .. species anywhere on the grid.
bool GridEmpty(const CellGrid& grid, int32_t species);
// Individuals of species rows 1 .. species in cell (x, y).
int64_t CellSize(const CellGrid& grid, int32_t species, int32_t x, int32_t y);
// Every cell but (x, y) is empty.
bool OtherCellsEmpty(const CellGrid& grid, int32_t species, int32_t x, int32_t y);

}  // namespace varokin
