/*
 * Sizes and frees the arrays of a sample layout, keeping the column count in step with the counts.
 */
#include "base/sample_layout.h"

#include <algorithm>

namespace varokin {

void SampleLayout::Allocate(int32_t areal, int32_t speciesCapacity, int32_t maxSa) {
  // Every design's lines read the cells of units 1 .. maxSa.
  const size_t units =
      std::max(static_cast<size_t>(areal) * static_cast<size_t>(areal + 1), static_cast<size_t>(std::max(maxSa, 0))) +
      1;
  WindowOffset = 0;
  UnitX.assign(units, 0);
  UnitY.assign(units, 0);
  OctaveTotals.assign(static_cast<size_t>(maxSa) + 2, 0);
  // Must be set before counts_ is sized, since rows are columns_ + 1 long: maxSa 5 gives 6 columns
  // and rows of 7 entries, column 0 included.
  columns_ = maxSa + 1;
  counts_.assign((static_cast<size_t>(speciesCapacity) + 1) * static_cast<size_t>(columns_ + 1), 0);
}

void SampleLayout::Release() {
  UnitCells().swap(UnitX);
  UnitCells().swap(UnitY);
  std::vector<int32_t>().swap(OctaveTotals);
  std::vector<int32_t>().swap(counts_);
  columns_ = 0;
}

}  // namespace varokin
