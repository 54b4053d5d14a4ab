// The neutral dynamics of one set.
#pragma once

#include "control/run_state.h"

namespace varokin {

void RunDynamics(RunState& state);

}  // namespace varokin
