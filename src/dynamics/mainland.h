// The mainland study: every individual starts in cell (1, 1), the mainland,
// and colonises the other cells up to their capacities.
#pragma once

#include <cstdint>

#include "base/run_settings.h"
#include "dynamics/dynamics_world.h"
#include "dynamics/run_counters.h"

namespace varokin {

// Cell (1, 1) of a mainland run: no regular births or deaths, a hundredth of
// its computed immigrations.
bool IsMainlandCell(const RunSettings& settings, int32_t x, int32_t y);

// Empties the grid, fills cell (1, 1) with its capacity times each species'
// rank-order abundance; the colonization starts.
void MainlandSetup(DynamicsWorld& world, DynamicsRun& run);

}  // namespace varokin
