// A run state for testing stages: the console and the result files on
// string streams, input files in a fresh temporary directory, the per-set
// data made on request, and a valid parameter set to start from.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "io/failure.h"
#include "results/fixed_width_recorder.h"
#include "session/run_state.h"
#include "session/set_state.h"
#include "support/temporary_directory.h"

namespace varokin::testing {

class StageFixture {
 public:
  // The random stream starts from seed 1; no file is open.
  StageFixture();
  ~StageFixture();
  StageFixture(const StageFixture&) = delete;
  StageFixture& operator=(const StageFixture&) = delete;

  // Everything written to the console so far.
  std::string ConsoleText() const { return out_.str(); }
  // Opens the six result files under their stems, each on a string stream.
  void OpenResultFiles();
  // The contents of a result file so far, by its stem, and as lines.
  std::string FileText(const std::string& stem);
  std::vector<std::string> Lines(ResultFile& file);
  // Writes an input file with the given contents and opens it.
  void OpenInput(InputFile& file, const std::string& contents);
  // Runs step, which should fail: true when it throws a Failure, whose
  // message is then printed on the console as the program prints it where
  // it ends.
  template <typename Step>
  bool Fails(Step step) {
    try {
      step();
    } catch (const Failure& failure) {
      PrintMessage(state.console, failure);
      return true;
    }
    return false;
  }

  // The per-set data for the current Areal, Species and maxSa of the
  // settings, with room for `spare` more species rows; no memory check.
  SetState& MakeSet(int32_t spare = 5);
  // The per-set data as the pipeline makes it, after the memory check.
  SetState& MakeCheckedSet();

 private:
  TemporaryDirectory directory_{"varokin-stage"};
  int inputs_ = 0;                                   // input files written so far
  std::map<std::string, std::ostringstream> texts_;  // the result files' text by stem
  std::istringstream in_;
  std::ostringstream out_;
  Console console_;

 public:
  RunState state;
  // Made by MakeSet or MakeCheckedSet; given up before the run state.
  std::optional<SetState> set;
  // The set's results as the program records them: into the result files.
  FixedWidthRecorder recorder{state.files};
};

// A small generated community on a 5 x 5 grid, sampled with "lin": a set
// that passes the batch checks, with its derived values applied.
void UseSmallSet(RunSettings& p);

}  // namespace varokin::testing
