/*
 * Stores the counts of all species and cells in one flat array and keeps a running total for each
 * species, so that a total needs no pass over the grid.
 */
#include "community/cell_grid.h"

#include <algorithm>

namespace varokin {

void CellGrid::Allocate(int32_t speciesCapacity, int32_t areal) {
  capacity_ = speciesCapacity;
  areal_ = areal;
  counts_.assign(static_cast<size_t>(speciesCapacity) * static_cast<size_t>(areal) * static_cast<size_t>(areal), 0);
  // One element more than there are rows, since totals are indexed directly by species numbers
  // from 1.
  speciesTotals_.assign(static_cast<size_t>(speciesCapacity) + 1, 0);
}

void CellGrid::Release() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<int32_t>().swap(counts_);
  std::vector<int64_t>().swap(speciesTotals_);
  capacity_ = areal_ = 0;
}

void CellGrid::Clear() {
  std::fill(counts_.begin(), counts_.end(), 0);
  std::fill(speciesTotals_.begin(), speciesTotals_.end(), 0);
}

void CellGrid::Set(int32_t s, int32_t x, int32_t y, int32_t count) {
  int32_t& cell = counts_[Index(s, x, y)];
  // Must precede the overwrite, as it needs the old count: going from 5 to 3 lowers the total by
  // 2.
  speciesTotals_[static_cast<size_t>(s)] += static_cast<int64_t>(count) - cell;
  cell = count;
}

}  // namespace varokin
