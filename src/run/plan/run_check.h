// A scripted run checked before it starts: its options against each other,
// its input files readable, its whole parameter file read and checked (with
// warnings about the pitfalls of fixed-width batch files), the sets and the
// task it names within the file.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "params/parameter_sets.h"
#include "run/plan/run_options.h"

namespace varokin {

struct CheckedRun {
  ParameterSets sets;
  bool batchFile = false;  // a fixed-width batch file, not a parameter table
};

// The parameter file of a run, read and checked with the run's options: the
// sets, or nothing when there is a problem, written on err as one line that
// begins "varokin COMMAND: " (or names the file, row and column).
std::optional<CheckedRun> CheckRun(const RunOptions& options, const std::string& command, std::ostream& err);

}  // namespace varokin
