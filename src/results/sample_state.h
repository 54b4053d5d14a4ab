// The sample-state block: each species' count in every sample unit, then
// the S, N and Alpha rows of the sample units.
#pragma once

#include "control/run_state.h"

namespace varokin {

enum class SampleStateMode {
  Normal,        // the whole block, to the Succession file
  InitialState,  // only the S, N and Alpha rows, to the Cells file
};

// The units are counted by the aggregation of the sampling designs, on the
// grid as it is now: the sample counts and SampledInd of every species row
// are left as the aggregation gives them. In normal mode nothing is written
// when the Succession file is not open (a dialogue set that needs none).
void WriteSampleState(RunState& state, SampleStateMode mode);

}  // namespace varokin
