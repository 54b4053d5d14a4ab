// The species table of the distribution result file: its heading before
// placement and one row per species after it.
#pragma once

#include "control/run_state.h"

namespace varokin {

void WriteSpeciesTableHeading(RunState& state);
// Writes rows 1 .. Species and sums Biomass (Weight x AssInd).
void WriteSpeciesTableRows(RunState& state);

}  // namespace varokin
