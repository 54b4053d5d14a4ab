// Another program (sbatch, scontrol) run with its arguments as they are, no
// shell in between, so that no file name or option of a run changes what
// the command does.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varokin {

struct ProgramCall {
  int status = -1;  // the exit status; -1 when it could not be run or ended by a signal
  std::string out;  // what it wrote on standard output
};

// Runs arguments[0] (found on the PATH) with the arguments after it, its
// standard error the program's own (quiet: thrown away); waits for it to
// end.
ProgramCall CallProgram(const std::vector<std::string>& arguments, bool quiet = false);

}  // namespace varokin
