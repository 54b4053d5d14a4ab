// Placement of the individuals of every species on the cell grid, in clumps
// at random cells, with the habitat share of each cell.
#pragma once

#include "control/run_state.h"

namespace varokin {

// Checks the targets and TotalIndividuals, generates the habitat grid,
// places every species (filling AssInd) and redraws the sampled window.
// With maxD <= 0 the targets are first divided by MinTarget, and
// TotalIndividuals then becomes the number of individuals placed.
void PlaceIndividuals(RunState& state);

}  // namespace varokin
