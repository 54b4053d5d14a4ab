/*
 * Sums counts over the species rows in 64 bits, so that totals beyond the 32-bit range still
 * compare correctly.
 */
#include "dynamics/grid_occupancy.h"

namespace varokin {

namespace {

int64_t GridSize(const CellGrid& grid, int32_t species) {
  int64_t size = 0;
  for (int32_t s = 1; s <= species; ++s) size += grid.SpeciesTotal(s);
  return size;
}

}  // namespace

bool GridEmpty(const CellGrid& grid, int32_t species) { return GridSize(grid, species) == 0; }

int64_t CellSize(const CellGrid& grid, int32_t species, int32_t x, int32_t y) {
  int64_t size = 0;
  for (int32_t s = 1; s <= species; ++s) size += grid.Count(s, x, y);
  return size;
}

bool OtherCellsEmpty(const CellGrid& grid, int32_t species, int32_t x, int32_t y) {
  // Equal sums leave nothing for the other cells; an entirely empty grid also gives true, as 0
  // equals 0.
  return GridSize(grid, species) == CellSize(grid, species, x, y);
}

}  // namespace varokin
