// The parameter dialogue: the console questions that fill a parameter set
// when no batch file is used.
#pragma once

#include "control/run_state.h"

namespace varokin {

void ParameterDialogue(RunState& state);

}  // namespace varokin
