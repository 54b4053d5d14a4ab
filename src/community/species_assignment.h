// Body weights, target numbers, genera and families of the species, and the
// weight-class line of the distribution result file.
#pragma once

#include "control/run_state.h"

namespace varokin {

// False when the construction of the set stops (no occupied weight class, an
// unknown density-weight keyword); the set then goes on with the scaling
// analysis of the habitat.
bool AssignSpecies(RunState& state);

}  // namespace varokin
