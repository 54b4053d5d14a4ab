// The command that goes on with a stopped scripted run, for the message that
// ends it: the same parameter file, folder, seed and options, and --resume.
#pragma once

#include <string>

#include "run/plan/run_options.h"

namespace varokin {

// "varokin run PARAMS --out DIR --seed N [options] --resume", every argument
// quoted for a POSIX shell where it needs it; for a task (or a range of
// them) the same command with --task and without --resume, which keeps the
// complete parts and runs the others again.
std::string ResumeCommand(const RunOptions& options);

}  // namespace varokin
