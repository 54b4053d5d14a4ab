// The species pool: the program-lifetime rank-order and weight-class
// tables, the genus and family counters, and the species table of one set.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/species_table.h"

namespace varokin {

// Probabilities of a new genus and of a new family: they number the genera
// and families of the initial species, and of the species that speciation
// makes.
constexpr float kGenusFactor = 0.1f;
constexpr float kFamilyFactor = 0.01f;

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

  // Per set: the table's rows are given and taken back with the set's
  // arrays, the values below cleared with them.
  SpeciesTable table;
  int32_t RowsAssigned = 0;  // rows the species assignment filled
  float MinTarget = 0.0f;
  float Biomass = 0.0f;
  float SampleBiomass = 0.0f;
};

}  // namespace varokin
