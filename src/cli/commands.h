// The subcommands of the command line, each on parsed options, writing to
// the given streams and returning the exit status.
#pragma once

#include <ostream>
#include <string>

#include "control/run_options.h"

namespace varokin {

// Writes the template batch file and names it on out. 0, or 1 (with one line
// on err) when the file cannot be written.
int TemplateCommand(const std::string& file, std::ostream& out, std::ostream& err);

// Prints the parameter sets of a fixed-width batch file as a parameter table
// on out. 0, or 2 with one line on err naming the problem.
int ConvertCommand(const std::string& batchFile, std::ostream& out, std::ostream& err);

// Checks a scripted run's options and its whole parameter file, warning on
// err about the pitfalls of fixed-width batch files. 2 with one line on err
// for a usage or input problem.
int RunCommand(const RunOptions& options, std::ostream& err);

}  // namespace varokin
