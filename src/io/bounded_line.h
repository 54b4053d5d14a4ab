// Reading one text line with a bound on what is kept, shared by the console
// and the input files: a line without end (a binary file, an endless input)
// then never fills the memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace varokin {

// Reads the next line of in without its line end, keeping its first kept
// characters and skipping the rest; a carriage return just before the line
// end (or the end of the input) is dropped. False, with the end-of-file
// state set, when the input has no further character.
bool ReadBoundedLine(std::istream& in, size_t kept, std::string& line);

}  // namespace varokin
