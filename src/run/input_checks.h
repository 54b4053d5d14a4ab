// The input files of a scripted run, checked before any result file is
// made, so that a problem there stops the run before its first set and
// leaves no result file behind: the mainland matrix, read once (when a
// chosen set makes the mainland study), and every chosen set's
// distribution, read once aside.
#pragma once

#include "run/plan/run_plan.h"
#include "run/set_stage.h"
#include "session/run_state.h"

namespace varokin {

// Reads the matrix into state.mainland and checks the distribution file.
// Throws a Failure naming the file and what is wrong ("the matrix file m.txt
// has fewer rows than the grid has (Areal 10)", "the distribution file
// d.txt, set 2: the file has no further assemblage line").
void CheckInputFiles(const RunPlan& plan, RunState& state, SetStage& stage);

}  // namespace varokin
