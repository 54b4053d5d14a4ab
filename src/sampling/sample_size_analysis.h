// The species-area and endemics-area analysis over the series of sample
// sizes: for each size n, six lines of the Analysis file.
#pragma once

#include <cstdint>
#include <vector>

#include "control/run_state.h"

namespace varokin {

// The sample sizes minSa, minSa + StepSa, ..., always ending with maxSa.
std::vector<int32_t> SampleSizes(const RunSettings& settings);

// assemblageRichness: the species of the assemblage (at least 1).
void AnalyseSampleSizes(RunState& state, int32_t assemblageRichness);

}  // namespace varokin
