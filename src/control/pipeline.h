// The pipeline of one parameter set: every stage in its fixed order.
#pragma once

#include "control/run_state.h"

namespace varokin {

void RunPipeline(RunState& state);

// The result files that receive a parameter header block in this set, in
// the order they get it.
void WriteParameterHeaders(RunState& state);

}  // namespace varokin
