// Shared set-up of the fuzz targets: a private working directory, a run
// state for the readers that take their input from a file, the questions of
// a run on scripted console answers, and the check that no setting became
// a NaN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "session/run_state.h"

namespace varokin::fuzz {

// Moves into a fresh temporary directory once per process (so corpus and
// artifact paths given to a target must be absolute).
void EnterScratchDirectory();

// A run state on a console without input, in the scratch directory.
struct ReaderState {
  ReaderState();
  std::istringstream in;
  std::ostringstream out;
  Console console;
  RunState state;
};

// Writes the fuzz input as the file name and opens it as file.
void OpenAsInputFile(InputFile& file, const std::string& name, const uint8_t* data, size_t size);

// Runs the questions of a program run (menu, opening questions, the first
// parameter set, the matrix file name) on the answers, with a batch file,
// distribution files, a matrix file and a directory there to be named; then
// removes every file of the run.
void RunQuestionsOn(const std::string& answers);

// Stops the fuzzer (a finding) when a real setting holds a NaN.
void RequireNoNaN(const RunSettings& settings);

}  // namespace varokin::fuzz
