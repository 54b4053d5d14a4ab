// A run state for testing one stage: result files in a fresh temporary
// directory, a console on string streams, and helpers to size the per-set
// arrays and read back what a file received.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "control/run_state.h"
#include "results/fixed_width_recorder.h"
#include "support/temporary_directory.h"

namespace varokin::testing {

class StageFixture {
 public:
  StageFixture();
  ~StageFixture();
  StageFixture(const StageFixture&) = delete;
  StageFixture& operator=(const StageFixture&) = delete;

  // Species table, cell grid, habitat and sample layout for the current
  // Areal, Species and maxSa of the settings (room for `spare` more species).
  void AllocateSetArrays(int32_t spare = 5);

  // The lines a result file has received so far.
  std::vector<std::string> Lines(ResultFile& file);

  std::istringstream in;
  std::ostringstream out;
  Console console;
  RunState state;
  FixedWidthRecorder recorder{state.files};

 private:
  TemporaryDirectory directory_{"varokin-stage"};
};

}  // namespace varokin::testing
