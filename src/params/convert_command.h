// `varokin convert BATCHFILE`: a fixed-width batch file's parameter sets
// printed as a parameter table.
#pragma once

#include <ostream>
#include <string>

namespace varokin {

// Prints the parameter sets of a fixed-width batch file as a parameter table
// on out (warnings about the pitfalls of batch files on err). 0, or 2 with
// one line on err naming the problem.
int ConvertCommand(const std::string& batchFile, std::ostream& out, std::ostream& err);

}  // namespace varokin
