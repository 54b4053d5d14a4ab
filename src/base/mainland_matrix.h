// The mainland study's cell capacities, read from the matrix file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varokin {

// The mainland study's cell capacities, read once per program run.
struct MainlandMatrix {
  bool MainlandLoaded = false;
  int32_t areal = 0;
  std::vector<int32_t> values;  // (r, k) at (r - 1) * areal + (k - 1)
  // Capacity of cell (x, y); 0 for a cell the file does not cover.
  int32_t Capacity(int32_t x, int32_t y) const {
    if (x < 1 || y < 1 || x > areal || y > areal) return 0;
    return values[static_cast<size_t>(x - 1) * static_cast<size_t>(areal) + static_cast<size_t>(y - 1)];
  }
};

}  // namespace varokin
