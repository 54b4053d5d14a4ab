// CellGrid: the number of individuals of each species row in each cell.
// Callers see only counts, changes and totals. Each cell keeps a compact
// list of the species it holds, in species order, so the grid takes memory
// for the individuals present rather than for every species in every cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace varokin {

// Thrown when a change would make a count pass 2,147,483,647, the most a
// 32-bit count holds; the count is left as it was.
struct CountLimitReached {};

// A species a cell holds and its number of individuals there (never 0).
struct CellEntry {
  int32_t species = 0;
  int32_t count = 0;
};

class CellGrid {
 public:
  // Sets up an empty grid of areal x areal cells for species rows
  // 1 .. speciesCapacity.
  void Allocate(int32_t speciesCapacity, int32_t areal);
  // Bytes that such a grid takes when it holds `individuals` individuals:
  // the cells and totals, and at most one entry per individual (no more
  // entries than species rows times cells).
  static double StorageBytes(int32_t speciesCapacity, int32_t areal, double individuals);
  void Release();
  void Clear();

  int32_t Areal() const { return areal_; }
  int32_t SpeciesCapacity() const { return capacity_; }

  int32_t Count(int32_t s, int32_t x, int32_t y) const;
  void Set(int32_t s, int32_t x, int32_t y, int32_t count);
  // Throws CountLimitReached when the count would pass 2,147,483,647.
  void Add(int32_t s, int32_t x, int32_t y, int32_t delta);
  // Individuals of species s over the whole grid.
  int64_t SpeciesTotal(int32_t s) const { return speciesTotals_[static_cast<size_t>(s)]; }
  // Individuals of all species over the whole grid, and in cell (x, y).
  int64_t GridTotal() const { return gridTotal_; }
  int64_t CellTotal(int32_t x, int32_t y) const { return At(x, y).total; }
  // The species cell (x, y) holds, in species order, with their counts.
  std::span<const CellEntry> Entries(int32_t x, int32_t y) const { return At(x, y).entries; }

 private:
  struct Cell {
    std::vector<CellEntry> entries;  // species order
    int64_t total = 0;
  };
  // Sets the count of species s in cell (x, y) to newCount(count before),
  // keeping the entries and the totals of the cell, the species and the grid.
  template <class NewCount>
  void Change(int32_t s, int32_t x, int32_t y, NewCount newCount);
  const Cell& At(int32_t x, int32_t y) const {
    return cells_[static_cast<size_t>(x - 1) * static_cast<size_t>(areal_) + static_cast<size_t>(y - 1)];
  }
  Cell& At(int32_t x, int32_t y) {
    return cells_[static_cast<size_t>(x - 1) * static_cast<size_t>(areal_) + static_cast<size_t>(y - 1)];
  }

  int32_t capacity_ = 0;
  int32_t areal_ = 0;
  std::vector<Cell> cells_;
  std::vector<int64_t> speciesTotals_;
  int64_t gridTotal_ = 0;
};

}  // namespace varokin
