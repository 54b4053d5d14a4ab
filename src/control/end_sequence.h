// The elapsed-time line and the closing steps shared by every way to end.
#pragma once

#include "control/run_state.h"

namespace varokin {

// "Runtime of program: " with hours, minutes and seconds since start-up.
void ElapsedTimeLine(RunState& state);

// Writes out what the result files hold so far; a failed write throws
// WriteFailure.
void FlushResultFiles(RunState& state);

// Closes every file of the run; a result file whose last lines cannot be
// written is named on the console.
void CloseAllFiles(RunState& state);

// Seconds since midnight by the wall clock.
int32_t WallClockSecondsOfDay();

}  // namespace varokin
