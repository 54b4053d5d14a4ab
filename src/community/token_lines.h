// Lines of an input file (batch, distribution and matrix files) read as
// tokens, ending the program where the file has no further line.
#pragma once

#include <string>
#include <vector>

#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the next line of file into lineBuffer and splits it into tokens;
// ends the program when the file has no further line (with "End of batch
// file reached"), on a read error and on a 51st token.
std::vector<std::string> ReadTokensOrEnd(Console& console, InputFile& file, std::string& lineBuffer);

}  // namespace varokin
