// The mainland study: every individual starts in cell (1, 1), the mainland,
// and colonises the other cells up to their capacities.
#pragma once

#include <cstdint>

#include "control/run_state.h"
#include "dynamics/dynamics_run.h"

namespace varokin {

// Cell (1, 1) of a mainland run: no regular births or deaths, a hundredth of
// its computed immigrations.
bool IsMainlandCell(const RunState& state, int32_t x, int32_t y);

// Empties the grid, fills cell (1, 1) with its capacity times each species'
// rank-order abundance and records the start in the Succession file.
void MainlandSetup(RunState& state, DynamicsRun& run);

}  // namespace varokin
