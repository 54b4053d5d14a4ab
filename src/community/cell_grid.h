// CellGrid: the number of individuals of each species row in each cell.
// Callers see only counts, changes and totals; the storage is this class's
// own business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varokin {

class CellGrid {
 public:
  // Sets up an empty grid of areal x areal cells for species rows
  // 1 .. speciesCapacity.
  void Allocate(int32_t speciesCapacity, int32_t areal);
  // Bytes that Allocate takes for such a grid.
  static double StorageBytes(int32_t speciesCapacity, int32_t areal) {
    const double rows = static_cast<double>(speciesCapacity);
    const double cells = static_cast<double>(areal) * static_cast<double>(areal);
    return rows * cells * sizeof(int32_t) + (rows + 1.0) * sizeof(int64_t);
  }
  void Release();
  void Clear();

  int32_t Areal() const { return areal_; }
  int32_t SpeciesCapacity() const { return capacity_; }

  int32_t Count(int32_t s, int32_t x, int32_t y) const { return counts_[Index(s, x, y)]; }
  void Set(int32_t s, int32_t x, int32_t y, int32_t count);
  void Add(int32_t s, int32_t x, int32_t y, int32_t delta) { Set(s, x, y, Count(s, x, y) + delta); }
  // Individuals of species s over the whole grid.
  int64_t SpeciesTotal(int32_t s) const { return speciesTotals_[static_cast<size_t>(s)]; }

 private:
  size_t Index(int32_t s, int32_t x, int32_t y) const {
    return (static_cast<size_t>(x - 1) * static_cast<size_t>(areal_) + static_cast<size_t>(y - 1)) *
               static_cast<size_t>(capacity_) +
           static_cast<size_t>(s - 1);
  }

  int32_t capacity_ = 0;
  int32_t areal_ = 0;
  std::vector<int32_t> counts_;
  std::vector<int64_t> speciesTotals_;
};

}  // namespace varokin
