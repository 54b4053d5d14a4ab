// The template batch file "Varokin.txt": the column header and five example
// parameter sets that show users the layout of a batch file.
#pragma once

namespace varokin {

// Writes the template file, then ends the program (ProgramEnd); a file that
// cannot be opened is a Failure naming it.
[[noreturn]] void TemplateWriter();

}  // namespace varokin
