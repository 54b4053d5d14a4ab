// The density statistics of one species in the samples.
#pragma once

#include <cstdint>
#include <vector>

#include "base/cell_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_table.h"

namespace varokin {

struct SpeciesSampleMeasures {
  float individuals = 0.0f;      // individuals in the samples
  float meanDensity = 0.0f;      // mean individuals per sampled cell
  float densitySd = 0.0f;        // of the single-cell counts
  float log2MeanDensity = 0.0f;  // log2 of the mean density
  float lloydPatchiness = 0.0f;  // Lloyd's index of patchiness, single-cell designs only
};

// One species as the samples show it after the dynamics.
struct SampledSpecies {
  int64_t speciesNumber = 0;
  float weight = 0.0f;
  std::vector<int32_t> unitCounts;  // individuals in units 1 .. maxSa (index 0 unused)
  SpeciesSampleMeasures measures;
  float densityBoundary = 0.0f;  // the expected number before fluctuation, per sampled area
  int64_t genus = 0;
  int64_t family = 0;

  // Weight x individuals in the samples.
  float Biomass() const { return measures.individuals * weight; }
};

// The statistics of species s from its SampledInd and sample counts.
SpeciesSampleMeasures MeasureSpeciesSample(const RunSettings& settings, const SampleLayout& layout,
                                           const SpeciesTable& table, int32_t s);

// Species s as its sample counts and SampledInd show it.
SampledSpecies DescribeSampledSpecies(const RunSettings& settings, const SampleLayout& layout,
                                      const SpeciesTable& table, int32_t s);

// Aggregates the samples of species s (its sample counts and SampledInd) and
// describes them.
SampledSpecies SampleSpecies(const RunSettings& settings, const CellGrid& grid, SampleLayout& layout,
                             SpeciesTable& table, int32_t s);

}  // namespace varokin
