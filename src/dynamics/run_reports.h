// What a run of the dynamics tells the user: the progress report every
// fiftieth of the run, the six totals at its end and the messages of the two
// limits that end it early.
#pragma once

#include "control/run_state.h"
#include "dynamics/dynamics_run.h"

namespace varokin {

// The cycle line (to the console; in mainland and succession runs first to
// the Succession file, followed there by the sample-state block).
void WriteProgressReport(RunState& state, const DynamicsRun& run);
void WriteFinalReport(RunState& state, const RunTotals& totals);
void WriteEventLimitMessage(RunState& state);
void WriteSpeciesLimitMessage(RunState& state);

}  // namespace varokin
