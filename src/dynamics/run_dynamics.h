// The neutral dynamics of one set.
#pragma once

#include "base/cycle_counters.h"
#include "base/engine_kind.h"
#include "dynamics/dynamics_observer.h"
#include "dynamics/dynamics_world.h"

namespace varokin {

// The prologue (estimates, the start of the cycles, the mainland setup),
// then the cycles with the engine named. Returns the event counts of the
// last cycle run.
CycleCounters RunDynamics(DynamicsWorld& world, EngineKind engine, DynamicsObserver& observer);

}  // namespace varokin
