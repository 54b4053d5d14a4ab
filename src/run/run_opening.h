// The opening of a scripted run, made as the console program makes it: the
// result files with their headings, the distribution file (an assemblage
// file's first line read) and, for a one-stream batch file, the batch file
// past its header; then the tables, and the journal told that the files are
// made. A run going on from its journal opens the same files to add to
// them, writing nothing.
#pragma once

#include <vector>

#include "run/distribution_cursor.h"
#include "run/plan/run_plan.h"
#include "run/run_files.h"
#include "run/set_stage.h"
#include "session/run_state.h"

namespace varokin {

// Opens the run into state and files (resumed: it goes on from its
// journal). The files and their sizes after the opening: the headings a
// part names. Throws a Failure naming what cannot be opened or written.
std::vector<PartFile> OpenRun(const RunPlan& plan, RunState& state, DistributionCursor& cursor, SetStage& stage,
                              RunFiles& files, bool resumed);

}  // namespace varokin
