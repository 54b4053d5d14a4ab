// The program has done what it was asked and ends from deep inside a stage:
// the end of the dialogue's set, the template file written. The driver
// catches the end at the top and runs the common end sequence there, so
// files are flushed and closed by their owners. Failures that end the
// program are Failure values (io/failure.h), caught at the same place.
#pragma once

namespace varokin {

struct ProgramEnd {};

// The common end sequence, after the program's work is done.
[[noreturn]] inline void FinalEnd() { throw ProgramEnd{}; }

}  // namespace varokin
