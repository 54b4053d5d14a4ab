// The literal cell list of the reference engine: one row per species row
// with its count in the tallied cell, rebuilt from the grid for every tally
// and reordered by the tally's mode.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dynamics/draw/draw_list.h"

namespace varokin::reference {

class CellList final : public DrawList {
 public:
  // Room for the species rows of the grid.
  explicit CellList(int32_t capacity);

  void Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) override;
  int32_t Pick(RandomStream& random) override;

 private:
  int32_t SpeciesOfOtherRow(int32_t row) const override { return rows_[static_cast<size_t>(row)].species; }

  struct Row {
    int32_t species = 0;
    int32_t count = 0;
  };
  void Swap(int32_t i, int32_t j) { std::swap(rows_[static_cast<size_t>(i)], rows_[static_cast<size_t>(j)]); }
  int32_t CountAt(int32_t row) const { return rows_[static_cast<size_t>(row)].count; }

  std::vector<Row> rows_;                // 1 .. capacity
  std::vector<float> cumulativeCounts_;  // 1 .. capacity
  int32_t rowsInUse_ = 0;
};

}  // namespace varokin::reference
