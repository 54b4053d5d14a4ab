// HabitatGrid: one single-precision habitat value per cell (x, y), 0 for a
// homogeneous habitat.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/large_block.h"

namespace varokin {

// Keeps an areal x areal square of floats in one block, addressed by coordinates from 1. Allocate
// must come before at, because it sets both the storage and the row length that Index uses.
class HabitatGrid {
 public:
  void Allocate(int32_t areal) {
    areal_ = areal;
    values_.assign(static_cast<size_t>(areal) * static_cast<size_t>(areal), 0.0f);
  }
  static double StorageBytes(int32_t areal) {
    return static_cast<double>(areal) * static_cast<double>(areal) * sizeof(float);
  }
  void Release() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<float, LargeBlockAllocator<float>>().swap(values_);
    areal_ = 0;
  }
  void Clear() { std::fill(values_.begin(), values_.end(), 0.0f); }
  int32_t Areal() const { return areal_; }
  float& at(int32_t x, int32_t y) { return values_[Index(x, y)]; }
  float at(int32_t x, int32_t y) const { return values_[Index(x, y)]; }

 private:
  // Neither coordinate is checked against 1 .. areal_. With areal_ 10, cell (3, 4) lies at 2 * 10
  // + 3 = 23.
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x - 1) * static_cast<size_t>(areal_) + static_cast<size_t>(y - 1);
  }
  int32_t areal_ = 0;
  std::vector<float, LargeBlockAllocator<float>> values_;
};

}  // namespace varokin
