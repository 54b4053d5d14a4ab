/*
 * Writes lines to the Succession file and turns a failed cycle line into the end of the program.
 */
#include "results/succession_file.h"

#include "base/program_end.h"
#include "results/sample_state.h"

namespace varokin {

void WriteStudyStart(RunState& state, std::string_view text) {
  state.files.succession.Line(text);
  WriteSampleState(state, SampleStateMode::Normal);
}

void WriteCycleLine(RunState& state, std::string_view line) {
  bool written = true;
  try {
    state.files.succession.Line(line);
  } catch (const WriteFailure&) {
    written = false;
  }
  // The console gets the line only after the file took it; a failure of either ends the program.
  if (written) {
    state.console.Line(line);
    written = state.console.Healthy();
  }
  if (!written) {
    state.console.FreeLine("Error while writing to Succession.txt or to the screen");
    throw ProgramEnd{ProgramEnd::WaitOnly};
  }
}

}  // namespace varokin
