// The template batch file "Varokin.txt": the column header and five example
// parameter sets that show users the layout of a batch file.
#pragma once

#include "io/console.h"

namespace varokin {

// Writes the template file, then ends the program.
[[noreturn]] void TemplateWriter(Console& console);

}  // namespace varokin
