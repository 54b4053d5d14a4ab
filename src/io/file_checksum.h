// The SHA-256 checksum of a file's contents, to tell whether an input file is
// still the one a run read.
#pragma once

#include <optional>
#include <string>

namespace varokin {

// The checksum in 64 lower-case hexadecimal digits; nothing when the file
// cannot be read.
std::optional<std::string> FileSha256(const std::string& file);

}  // namespace varokin
