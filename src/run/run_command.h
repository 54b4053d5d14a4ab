// `varokin run PARAMS`: a scripted run of a parameter file's sets, checked
// first, its seed taken from --seed, the journal it goes on from or the
// clock, its progress shown as a bar when standard error is a terminal.
#pragma once

#include <ostream>

#include "run/plan/run_options.h"

namespace varokin {

// Checks the options and the whole parameter file, then runs the chosen
// sets. Progress and problems go to err, the names of the result files to
// out. 0 every set ran; 1 a set stopped part-way (one line on err naming
// it); 2 a usage or input problem before any set ran (one line); 128 + the
// signal's number when a signal stopped it.
int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace varokin
