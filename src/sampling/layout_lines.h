// The lines that describe a set's sample units, written right after their
// layout: the cleared-cell and coordinate lines of the Succession file, the
// design heading and value lines of the Cells file and the area lines of the
// Analysis file.
#pragma once

#include "control/run_state.h"

namespace varokin {

void WriteLayoutLines(RunState& state);

}  // namespace varokin
