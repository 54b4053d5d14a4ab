// The ways the program ends from deep inside a stage. A stage prints its own
// message (if any) and throws; the driver catches at the top, closes the
// files and runs the rest of the end sequence.
#pragma once

namespace varokin {

struct ProgramEnd {
  enum Kind {
    Final,     // elapsed-time line, files closed, wait for Enter
    WaitOnly,  // files closed, wait for Enter (after a failed write)
  };
  Kind kind = Final;
};

// The common end sequence: every error that ends the program, and the end of
// a dialogue set.
[[noreturn]] inline void FinalEnd() { throw ProgramEnd{ProgramEnd::Final}; }

}  // namespace varokin
