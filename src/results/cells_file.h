// Lines of the Cells file written after the dynamics.
#pragma once

#include "control/run_state.h"

namespace varokin {

// The event counts of the last cycle of the dynamics.
void WriteCountsLine(RunState& state);

}  // namespace varokin
