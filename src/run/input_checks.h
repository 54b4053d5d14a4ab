// The input files and the sets of a scripted run, checked before any result
// file is made, so that a problem there stops the run before its first set
// and leaves no result file behind: the mainland matrix, checked whole and
// read once (when a chosen set makes the mainland study); every chosen set's
// distribution, read once aside and checked value by value; and every
// chosen set weighed: its arrays against the machine's memory and its
// individuals to handle against what the program counts.
#pragma once

#include "run/plan/run_plan.h"
#include "run/set_stage.h"
#include "session/run_state.h"

namespace varokin {

// Reads the matrix into state.mainland and checks the distribution file and
// the sets. Throws a Failure naming the file or the set and what is wrong
// ("the matrix file m.txt line 3: value 2 'x' is not a whole number", "the
// distribution file d.txt, set 2: the file has no further assemblage line",
// "p.csv row 3: not enough memory for the cell grid: Areal 100000 ...").
void CheckInputFiles(const RunPlan& plan, RunState& state, SetStage& stage);

}  // namespace varokin
