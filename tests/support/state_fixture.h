// A run state for stage tests: the console on string streams, result and
// input files in a fresh temporary directory, and a valid parameter set to
// start from.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "control/run_state.h"
#include "results/fixed_width_recorder.h"
#include "support/temporary_directory.h"

namespace varokin::testing {

class StateFixture {
 public:
  StateFixture();
  ~StateFixture();
  StateFixture(const StateFixture&) = delete;
  StateFixture& operator=(const StateFixture&) = delete;

  // Everything written to the console so far.
  std::string ConsoleText() const { return out_.str(); }
  // Opens the Distribution, Cells, Analysis, Sample and Succession files.
  void OpenResultFiles();
  // The contents of a result file so far, by its stem.
  std::string FileText(const std::string& stem);
  // Writes an input file with the given contents and opens it.
  void OpenInput(InputFile& file, const std::string& contents);

 private:
  TemporaryDirectory directory_{"varokin-stage"};
  std::istringstream in_;
  std::ostringstream out_;
  Console console_;

 public:
  RunState state;
  // The set's results as the program records them: into the result files.
  FixedWidthRecorder recorder{state.files};
};

// A small generated community on a 5 x 5 grid, sampled with "lin": a set
// that passes the batch checks, with its derived values applied.
void UseSmallSet(RunSettings& p);

}  // namespace varokin::testing
