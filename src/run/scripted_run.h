// A scripted run: every chosen set of a checked parameter file run without a
// question, the opening answers taken from the options, the result files
// written into the result directory, progress and problems on standard
// error and the names of the result files on standard output.
#pragma once

#include <ostream>

#include "params/parameter_sets.h"
#include "run/plan/run_options.h"
#include "run/set_progress.h"

namespace varokin {

// Runs the sets of `sets` that options.sets names (all when empty), with
// the seed of options.seed (which must be given). batchFile: the sets come
// from a fixed-width batch file (with --one-stream it is then read line by
// line as the console program reads it). Returns the exit status: 0 every
// set ran; 1 a set stopped part-way (the sets before it are complete in the
// result files); 2 a problem before any set ran (the result directory, a
// result file, the matrix or the distribution file).
int RunParameterSets(const RunOptions& options, const ParameterSets& sets, bool batchFile, std::ostream& out,
                     std::ostream& err, const ProgressStyle& progress);

}  // namespace varokin
