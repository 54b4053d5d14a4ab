// Lines of an input file (batch, distribution and matrix files) read as
// tokens, ending the program where the file has no further line.
#pragma once

#include <string>
#include <vector>

#include "io/batch_line_reader.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the next line of file and splits it into tokens (the line returned
// has at least one); ends the program when the file has no further line
// (with "End of batch file reached"), on a read error and on a 51st token.
BatchLine ReadTokensOrEnd(Console& console, InputFile& file);

}  // namespace varokin
