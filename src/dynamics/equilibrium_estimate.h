// The estimates printed before the first cycle of a run: the size of the
// metacommunity and the work to do, the expected new species per cycle, the
// species number at equilibrium and the run time it implies.
#pragma once

#include "control/run_state.h"

namespace varokin {

// newSpeciesPerCycle: TotalIndividuals x Birth x SpecRate as the run
// computed it. Console lines only.
void EstimateEquilibrium(RunState& state, float newSpeciesPerCycle);

}  // namespace varokin
