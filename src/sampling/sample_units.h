// The sampling designs: the layout of the sample units in the sampled
// window, the second draw of the window and the aggregation of the grid
// into sample counts.
#pragma once

#include <cstdint>

#include "control/run_state.h"

namespace varokin {

void LayOutSampleUnits(RunState& state);
void RedrawWindowOffset(RunState& state);
// Fills row s of the sample counts and sets SampledInd of species s.
void AggregateSamples(RunState& state, int32_t s);

}  // namespace varokin
