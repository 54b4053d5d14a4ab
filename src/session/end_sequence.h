// The elapsed-time line and the closing steps shared by every way to end.
#pragma once

#include "session/run_state.h"

namespace varokin {

// "Runtime of program: " with hours, minutes and seconds since start-up.
void ElapsedTimeLine(Console& console, const ProgramClock& clock);

// Writes out what the result files hold so far; a failed write throws
// WriteFailure.
void FlushResultFiles(ResultFiles& files);

// Closes every file of the run; a result file whose last lines cannot be
// written is named on the console.
void CloseAllFiles(Console& console, ResultFiles& files, InputFiles& inputs);

// Seconds since midnight by the wall clock.
int32_t WallClockSecondsOfDay();

}  // namespace varokin
