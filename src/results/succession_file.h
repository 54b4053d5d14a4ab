// Lines of the Succession file written from inside the dynamics: the start
// of a colonisation or succession and the cycle line of a progress report.
#pragma once

#include <string_view>

#include "control/run_state.h"

namespace varokin {

// "Start colonization" or "Start succession", then the sample-state block.
void WriteStudyStart(RunState& state, std::string_view text);

// A progress line of a mainland or succession run: to the Succession file,
// then the same line to the console. A failed write ends the program with
// "Error while writing to Succession.txt or to the screen".
void WriteCycleLine(RunState& state, std::string_view line);

}  // namespace varokin
