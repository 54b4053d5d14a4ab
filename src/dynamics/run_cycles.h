// The cycles of a run, from the first to the final report or to the limit
// that ends them early, driven by whichever engine does the cell turns and
// the speciation.
#pragma once

#include "dynamics/dynamics_engine.h"
#include "dynamics/dynamics_observer.h"
#include "dynamics/dynamics_world.h"
#include "dynamics/run_counters.h"

namespace varokin {

// Runs cycles until the individuals handled reach TotalIndividuals x IndFac
// (then the final report), a cycle handles nobody on a grid where nothing can
// change (also the final report), or the event or species limit ends the run
// (their reports, no final report).
void RunCycles(DynamicsWorld& world, DynamicsRun& run, DynamicsEngine& engine, DynamicsObserver& observer);

}  // namespace varokin
