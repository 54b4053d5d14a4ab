// The command that goes on with a stopped scripted run, for the message that
// ends it: the same parameter file, folder, seed and options, and --resume.
#pragma once

#include <string>

#include "run/plan/run_options.h"

namespace varokin {

// "varokin run PARAMS --out DIR --seed N [options] --resume", the program
// named as it was invoked, every argument quoted for a POSIX shell where it
// needs it.
std::string ResumeCommand(const RunOptions& options);

// An argument as a POSIX shell reads it back: as it is when it holds only
// characters no shell treats specially, else in single quotes.
std::string ShellWord(const std::string& word);

}  // namespace varokin
