// The species pool: the species table of one set, the program-lifetime
// rank-order and weight-class tables, and the genus and family counters.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace varokin {

// Probabilities of a new genus and of a new family: they number the genera
// and families of the initial species, and of the species that speciation
// makes.
constexpr float kGenusFactor = 0.1f;
constexpr float kFamilyFactor = 0.01f;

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

// Abundance and weight of each rank as read from a distribution file.
struct RankOrderEntry {
  float abundance = 0.0f;
  float weight = 0.0f;
};

struct SpeciesPool {
  // Program lifetime.
  std::array<RankOrderEntry, 5001> RankOrderTable{};  // rows 1 .. 5000
  std::array<float, 51> WeightClassTable{};           // entries 1 .. 50
  int32_t MaxGenus = 0;
  int32_t MaxFamily = 0;
  int64_t TotalIndividuals = 0;  // also left from the previous set
  float FileScale = 0.0f;        // kept when the first file species is dropped

  // Per set.
  SpeciesTable table;
  int32_t SpeciesCapacity = 0;
  int32_t RowsAssigned = 0;  // rows the species assignment filled
  float MinTarget = 0.0f;
  float Biomass = 0.0f;
  float SampleBiomass = 0.0f;
};

}  // namespace varokin
