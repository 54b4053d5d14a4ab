// What a run of the dynamics came to: the event counts of its last cycle,
// the cycles it ran and the individuals it handled.
#pragma once

#include <cstdint>

#include "base/cycle_counters.h"

namespace varokin {

struct RunOutcome {
  CycleCounters lastCycle;         // 0 when no cycle ran
  int64_t cycles = 0;              // cycles completed
  int64_t individualsHandled = 0;  // by the whole run
};

}  // namespace varokin
