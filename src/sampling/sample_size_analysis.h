// The species-area and endemics-area analysis over the series of sample
// sizes: for each size n, the curves of its first n sample units and the
// fits made from them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "sampling/area_fits.h"

namespace varokin {

// The summary of one sample size.
struct SampleSizeSummary {
  int32_t assemblageRichness = 0;   // species of the whole assemblage
  float speciesPerUnitArea = 0.0f;  // mean species of the first unit
  int32_t speciesSampled = 0;       // species in all n units
  float relativeDensity = 0.0f;     // species per unit area over the assemblage's species
  float bootstrapSummand = 0.0f;    // sum over the species found of (1 - q/n)^n
  int32_t samples = 0;              // n
  int32_t singletons = 0;           // species in exactly one unit
  int32_t doubletons = 0;           // species in exactly two units
};

// What the analysis of the first n units gives. The per-unit lists are
// indexed from 1 and hold at least n + 1 entries.
struct SampleSizeCurves {
  int32_t samples = 0;  // n
  // Entry k: the species found in exactly k of the n units.
  std::vector<int32_t> speciesByUnitsOccupied;
  // Entry i: the species first met in unit i, averaged over the random orders.
  std::vector<float> newSpeciesPerUnit;
  // Entry i: the species found only in unit i ("ind" and "oct"), else 0.
  std::vector<int32_t> endemicsPerUnit;
  // Entry i: the mean species accumulation curve of the single-cell designs,
  // or the species of unit i of the others.
  std::vector<float> speciesCurve;
  SampleSizeSummary summary;
  AreaFitSet fits;
};

// The sample sizes minSa, minSa + StepSa, ..., always ending with maxSa.
std::vector<int32_t> SampleSizes(const RunSettings& settings);

// Analyses every sample size in turn, handing each one's curves to `record`
// as they are made, then leaves the sample counts of species 1 .. Species in
// the last random order of the units. assemblageRichness: the species of
// the assemblage (at least 1).
void AnalyseSampleSizes(const RunSettings& settings, RandomStream& random, SampleLayout& layout,
                        int32_t assemblageRichness, const std::function<void(const SampleSizeCurves&)>& record);

}  // namespace varokin
