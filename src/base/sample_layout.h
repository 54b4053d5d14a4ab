// The sample layout of one set: the position of the sampled window, the
// cells of the single-cell sample units and the individuals of each species
// in each sample unit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/large_block.h"

namespace varokin {

class SampleLayout {
 public:
  // UnitX and UnitY get areal x (areal + 1) entries (at least maxSa), SampleCounts rows
  // 1 .. speciesCapacity and columns 1 .. maxSa (+1 spare), OctaveTotals
  // maxSa + 1 entries; all zero.
  void Allocate(int32_t areal, int32_t speciesCapacity, int32_t maxSa);
  // Bytes that Allocate takes for the unit cells and for the counts.
  static double UnitStorageBytes(int32_t areal, int32_t maxSa) {
    const double units =
        std::max(static_cast<double>(areal) * (static_cast<double>(areal) + 1.0), static_cast<double>(maxSa));
    return 2.0 * (units + 1.0) * sizeof(int32_t);
  }
  static double CountStorageBytes(int32_t speciesCapacity, int32_t maxSa) {
    return (static_cast<double>(speciesCapacity) + 1.0) * (static_cast<double>(maxSa) + 2.0) * sizeof(int32_t) +
           (static_cast<double>(maxSa) + 2.0) * sizeof(int32_t);
  }
  void Release();

  // The unit cells, one per cell and more, from blocks of huge pages.
  using UnitCells = std::vector<int32_t, LargeBlockAllocator<int32_t>>;

  int32_t WindowOffset = 0;
  UnitCells UnitX;                    // index 1 ..
  UnitCells UnitY;                    // index 1 ..
  std::vector<int32_t> OctaveTotals;  // index 1 .. maxSa + 1

  int32_t& SampleCount(int32_t s, int32_t j) { return counts_[Index(s, j)]; }
  int32_t SampleCount(int32_t s, int32_t j) const { return counts_[Index(s, j)]; }
  int32_t Columns() const { return columns_; }

 private:
  size_t Index(int32_t s, int32_t j) const {
    return static_cast<size_t>(s) * static_cast<size_t>(columns_ + 1) + static_cast<size_t>(j);
  }
  int32_t columns_ = 0;
  std::vector<int32_t> counts_;
};

}  // namespace varokin
