// The command that goes on with a stopped scripted run, for the message that
// ends it: the same parameter file, folder, seed and options, and --resume.
#pragma once

#include <string>
#include <vector>

#include "run/plan/run_options.h"

namespace varokin {

// "varokin run PARAMS --out DIR --seed N [options] --resume", the program
// named as it was invoked, every argument quoted for a POSIX shell where it
// needs it; for a task (or a range of them) the same command with --task and
// without --resume, which keeps the complete parts and runs the others again.
std::string ResumeCommand(const RunOptions& options);

// The options of the run that change its results, as words of its command
// line ("--seed", "7", "--replicates", "3", ...): what every task of a
// sweep is given.
std::vector<std::string> RunOptionWords(const RunOptions& options);

// An argument as a POSIX shell reads it back: as it is when it holds only
// characters no shell treats specially, else in single quotes; and words so
// quoted, joined by blanks.
std::string ShellWord(const std::string& word);
std::string ShellLine(const std::vector<std::string>& words);

}  // namespace varokin
