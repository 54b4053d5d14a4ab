// The density statistics of one species in the samples and its row of the
// Sample file.
#pragma once

#include <cstdint>

#include "control/run_state.h"

namespace varokin {

struct SpeciesSampleMeasures {
  float T = 0.0f;   // individuals in the samples
  float m = 0.0f;   // mean individuals per sampled cell
  float sd = 0.0f;  // of the single-cell counts
  float log2m = 0.0f;
  float Lloyd = 0.0f;  // index of patchiness, single-cell designs only
};

// The statistics of species s from its SampledInd and sample counts.
SpeciesSampleMeasures MeasureSpeciesSample(const RunState& state, int32_t s);

// The 135-character Sample-file row of species s.
std::string SampleSpeciesRow(const RunState& state, int32_t s, const SpeciesSampleMeasures& measures);

// Writes the Sample-file row of species s and adds its sampled biomass to
// SampleBiomass.
void SpeciesSampleStats(RunState& state, int32_t s);

}  // namespace varokin
