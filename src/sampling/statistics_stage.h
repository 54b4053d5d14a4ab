// The statistics stage of a set: per-species sample statistics, the
// assemblage and total-sample lines and the species-area analysis.
#pragma once

#include "control/run_state.h"

namespace varokin {

void StatisticsStage(RunState& state);

}  // namespace varokin
