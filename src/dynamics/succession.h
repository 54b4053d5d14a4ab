// The succession study: once per run, a tenth of the way through, cell
// (2, 2) is emptied and about half of the species of cell (3, 3) are
// removed; both then refill by immigration.
#pragma once

#include "base/cell_grid.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
#include "dynamics/dispersal.h"
#include "dynamics/run_counters.h"

namespace varokin {

inline constexpr Cell kClearedCell{2, 2};
inline constexpr Cell kHalvedCell{3, 3};

// The clearing is due at the top of a cycle of a succession run once the
// individuals handled reach SuccessionTime (0 once it has happened).
bool ClearingDue(const RunSettings& settings, const DynamicsRun& run);

// Empties the cleared cell, removes each of species rows 1 .. species of the
// halved cell whose draw exceeds one half, keeps the two cells' former sizes
// for the recovery rule; the succession starts. A cell that lies outside a
// grid smaller than 3 x 3 is left out, without draws.
void ClearingEvent(const RunSettings& settings, int32_t species, RandomStream& random, CellGrid& grid,
                   DynamicsRun& run);

}  // namespace varokin
