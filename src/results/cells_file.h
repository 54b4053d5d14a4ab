// Lines of the Cells file written after the dynamics.
#pragma once

#include <cstdint>

#include "control/run_state.h"

namespace varokin {

// The event counts of the last cycle of the dynamics.
void WriteCountsLine(RunState& state);
// "Species Data, each row is the sampling of one of the ... species".
void WriteCellsSpeciesDataLine(RunState& state);
// Species row s: its number, then its sample counts as aggregated.
void WriteCellsSpeciesRow(RunState& state, int32_t s);

}  // namespace varokin
