// The template batch file "Varokin.txt": the column header and five example
// parameter sets that show users the layout of a batch file.
#pragma once

#include "control/run_state.h"

namespace varokin {

// Writes the template file, then ends the program.
[[noreturn]] void TemplateWriter(RunState& state);

}  // namespace varokin
