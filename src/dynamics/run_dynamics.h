// The neutral dynamics of one set.
#pragma once

#include "base/engine_kind.h"
#include "dynamics/dynamics_observer.h"
#include "dynamics/dynamics_world.h"
#include "dynamics/run_outcome.h"

namespace varokin {

// The prologue (estimates, the start of the cycles, the mainland setup),
// then the cycles with the engine named. Returns what the run came to: the
// event counts of its last cycle, the cycles run, the individuals handled.
RunOutcome RunDynamics(DynamicsWorld& world, EngineKind engine, DynamicsObserver& observer);

}  // namespace varokin
