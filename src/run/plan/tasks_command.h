// `varokin tasks PARAMS`: how many tasks (set x replicate) a run has, or how
// much memory one of them needs, for a cluster job's request.
#pragma once

#include <ostream>

#include "run/plan/run_options.h"

namespace varokin {

// The number of tasks of the run the options describe, on out; with
// memory, the megabytes one task needs (the most any of them needs)
// instead. 0, or 2 with one line on err.
int TasksCommand(const RunOptions& options, bool memory, std::ostream& out, std::ostream& err);

}  // namespace varokin
