// The species table of one set: one row per species row, numbered from 1
// so that species numbers index rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varokin {

// One row of the species table; every column is single precision.
struct SpeciesRow {
  float SpeNo = 0.0f;
  float Weight = 0.0f;
  float OrigInd = 0.0f;
  float AssInd = 0.0f;
  float DensityBoundary = 0.0f;
  float SampledInd = 0.0f;
  float Genus = 0.0f;
  float Family = 0.0f;
};

// Rows 1 .. capacity (row 0 is unused so that species numbers index rows).
class SpeciesTable {
 public:
  void Allocate(int32_t capacity) { rows_.assign(static_cast<size_t>(capacity) + 1, SpeciesRow{}); }
  static double StorageBytes(int32_t capacity) { return (static_cast<double>(capacity) + 1.0) * sizeof(SpeciesRow); }
  void Release() { std::vector<SpeciesRow>().swap(rows_); }
  void Clear() { std::fill(rows_.begin(), rows_.end(), SpeciesRow{}); }
  int32_t Capacity() const { return rows_.empty() ? 0 : static_cast<int32_t>(rows_.size() - 1); }
  SpeciesRow& operator[](int32_t s) { return rows_[static_cast<size_t>(s)]; }
  const SpeciesRow& operator[](int32_t s) const { return rows_[static_cast<size_t>(s)]; }

 private:
  std::vector<SpeciesRow> rows_;
};

}  // namespace varokin
