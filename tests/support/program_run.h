// Runs the whole program in-process, in a fresh temporary working directory,
// with scripted console answers and input files; returns the console output
// and the files the run left behind.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/engine_kind.h"

namespace varokin::testing {

struct ProgramRun {
  std::string console;                       // everything written to standard output
  std::map<std::string, std::string> files;  // every file in the directory after the run
  int status = -1;
};

// inputFiles: name -> contents, written before the run. The clock is fixed
// so the elapsed-time lines read 0.
// symlinks: name -> target, made before the run (e.g. a result file name
// pointing at /dev/full).
// engine: which engine computes the dynamics.
ProgramRun RunProgramWith(const std::string& answers, const std::map<std::string, std::string>& inputFiles,
                          int32_t seed = 1, const std::map<std::string, std::string>& symlinks = {},
                          EngineKind engine = EngineKind::fast);

// The same with only the questions of the run (RunQuestions): the first set
// is asked for, and no stage of it runs.
ProgramRun RunQuestionsWith(const std::string& answers, const std::map<std::string, std::string>& inputFiles);

// The command line run in-process, in a fresh temporary working directory
// holding inputFiles: its exit status, what it printed on standard output
// and standard error, and every file in the directory afterwards, named by
// its path below the directory ("out/CellsA.txt"), the input files too
// (whose names may hold folders: "parts/1/part.json").
struct CommandRun {
  int status = -1;
  std::string out, err;
  std::map<std::string, std::string> files;
};
CommandRun RunCommandWith(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& inputFiles);

// The command line run in a child process whose files may not grow beyond
// limit bytes (RLIM_INFINITY: no limit), in the working directory as it is:
// its exit status and standard error (kept in directory/err.txt).
std::pair<int, std::string> RunWithFileSizeLimit(const std::filesystem::path& directory,
                                                 const std::vector<std::string>& arguments, rlim_t limit);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

// The last line of a text, with its line end.
std::string LastLine(const std::string& text);

}  // namespace varokin::testing
