// The list from which the reference engine draws individuals: one row per
// species row with its count in the tallied cell, rebuilt from the grid for
// every tally and reordered by the tally's mode. The order decides which
// row a given random value selects; every individual has the same chance.
#pragma once

#include <cstdint>
#include <vector>

#include "community/cell_grid.h"
#include "community/random_stream.h"

namespace varokin {

enum class TallyMode {
  full,        // exchange sort into descending counts
  afterBirth,  // one upward pass from the row picked last
  afterDeath,  // one downward pass from the row picked last
};

class CellList {
 public:
  // Room for the species rows of the grid.
  explicit CellList(int32_t capacity);

  // TallyCell: rows 1 .. species get (s, count of s in cell (x, y)) in
  // species order, CellTotal their sum, then the rows are reordered by
  // `mode`; p is the row where the partial passes start (0: no reordering).
  void Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p);

  // PickIndividual: one uniform draw; the first row whose running sum of
  // counts exceeds the draw times the cell's total, or 0 when none does.
  int32_t Pick(RandomStream& random);

  float CellTotal() const { return cellTotal_; }
  int32_t SpeciesAt(int32_t row) const { return rows_[static_cast<size_t>(row)].species; }
  TallyMode LastMode() const { return lastMode_; }
  int32_t LastPick() const { return lastPick_; }  // row of the latest pick, 0 included

 private:
  struct Row {
    int32_t species = 0;
    int32_t count = 0;
  };
  void Swap(int32_t i, int32_t j) { std::swap(rows_[static_cast<size_t>(i)], rows_[static_cast<size_t>(j)]); }
  int32_t CountAt(int32_t row) const { return rows_[static_cast<size_t>(row)].count; }

  std::vector<Row> rows_;                // 1 .. capacity
  std::vector<float> cumulativeCounts_;  // 1 .. capacity
  int32_t rowsInUse_ = 0;
  float cellTotal_ = 0.0f;
  TallyMode lastMode_ = TallyMode::full;
  int32_t lastPick_ = 0;
};

}  // namespace varokin
