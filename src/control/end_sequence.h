// The elapsed-time line and the closing steps shared by every way to end.
#pragma once

#include "control/run_state.h"

namespace varokin {

// "Runtime of program: " with hours, minutes and seconds since start-up.
void ElapsedTimeLine(RunState& state);

// Closes every file of the run (result files flushed).
void CloseAllFiles(RunState& state);

// Seconds since midnight by the wall clock.
int32_t WallClockSecondsOfDay();

}  // namespace varokin
