// Placement of the individuals on the cell grid and the species table of the
// distribution result file.
#pragma once

#include "control/run_state.h"

namespace varokin {

void WriteSpeciesTableHeading(RunState& state);
// Generates the habitat grid, places every species and redraws the sampled
// window.
void PlaceIndividuals(RunState& state);
void WriteSpeciesTableRows(RunState& state);

}  // namespace varokin
