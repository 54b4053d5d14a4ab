// The mainland study's matrix file of cell capacities.
#pragma once

#include "control/run_state.h"

namespace varokin {

// Reads the open matrix file (state.inputs.matrix) into state.mainland.
void ReadMainlandMatrix(RunState& state);

}  // namespace varokin
