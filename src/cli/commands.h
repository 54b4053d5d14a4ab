// The subcommands of the command line, each on parsed options, writing to
// the given streams and returning the exit status.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "params/parameter_sets.h"
#include "run/plan/run_options.h"

namespace varokin {

// Writes the template batch file and names it on out. 0, or 1 (with one line
// on err) when the file cannot be written.
int TemplateCommand(const std::string& file, std::ostream& out, std::ostream& err);

// Prints the parameter sets of a fixed-width batch file as a parameter table
// on out. 0, or 2 with one line on err naming the problem.
int ConvertCommand(const std::string& batchFile, std::ostream& out, std::ostream& err);

// A scripted run: checks its options and its whole parameter file (warning
// on err about the pitfalls of fixed-width batch files), then runs the
// chosen sets. Progress and problems go to err, the names of the result
// files to out. 0 every set ran; 1 a set stopped part-way (one line on err
// naming it); 2 a usage or input problem before any set ran (one line).
int RunCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

// The parameter file of a run, read and checked with the run's options (what
// RunCommand checks before it runs): the sets, or nothing when there is a
// problem, written on err as one line that begins "varokin COMMAND: " (or
// names the file, row and column).
struct CheckedRun {
  ParameterSets sets;
  bool batchFile = false;  // a fixed-width batch file, not a parameter table
};
std::optional<CheckedRun> CheckRun(const RunOptions& options, const std::string& command, std::ostream& err);

// The number of tasks of the run the options describe, on out; with
// memory, the megabytes one task needs (the most any of them needs)
// instead. 0, or 2 with one line on err.
int TasksCommand(const RunOptions& options, bool memory, std::ostream& out, std::ostream& err);

// Writes DIR/report.html from DIR/tables and names it on out. 0; 2 for a
// missing or malformed tables folder (one line on err naming the file, row
// and column); 1 when the page cannot be written.
int ReportCommand(const std::string& dir, std::ostream& out, std::ostream& err);

// `run --report`: after a run that ran sets (status 0, or 1 for a run that
// stopped part-way, whose tables hold the complete sets), writes the report
// of outDir. The run's status, or 1 when a finished run's report fails.
int ReportAfterRun(const std::string& outDir, int runStatus, std::ostream& out, std::ostream& err);

}  // namespace varokin
