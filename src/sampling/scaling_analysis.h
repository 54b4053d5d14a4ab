// Fractal and variance scaling of the habitat grid's diagonals.
#pragma once

#include "control/run_state.h"

namespace varokin {

void ScalingAnalysis(RunState& state);

}  // namespace varokin
