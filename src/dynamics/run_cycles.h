// The cycles of a run, from the first to the final report or to the limit
// that ends them early, driven by whichever engine does the cell turns and
// the speciation.
#pragma once

#include "control/run_state.h"
#include "dynamics/dynamics_engine.h"
#include "dynamics/dynamics_run.h"

namespace varokin {

// Runs cycles until the individuals handled reach TotalIndividuals x IndFac
// (then the final report), a cycle handles nobody on a grid where nothing can
// change (also the final report), or the event or species limit ends the run
// (their messages, no final report).
void RunCycles(RunState& state, DynamicsRun& run, DynamicsEngine& engine);

}  // namespace varokin
