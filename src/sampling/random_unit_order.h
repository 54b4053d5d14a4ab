// One random order of the single-cell sample units: maxSa random exchanges
// among the first n - 1 units, applied to the sample counts of every species.
// The order carries over to the next random order and the next sample size.
#pragma once

#include <cstdint>

#include "control/run_state.h"

namespace varokin {

void ShuffleSampleUnits(RunState& state, int32_t n);

}  // namespace varokin
