// The sample-state block: each species' count in every sample unit, then
// the S, N and Alpha rows of the sample units.
#pragma once

#include "control/run_state.h"

namespace varokin {

enum class SampleStateMode {
  Normal,        // the whole block, to the Succession file
  InitialState,  // only the S, N and Alpha rows, to the Cells file
};

void WriteSampleState(RunState& state, SampleStateMode mode);

}  // namespace varokin
