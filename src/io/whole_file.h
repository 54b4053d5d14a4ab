// Reading a whole input file (a parameter file) into memory, and telling
// whether a file can be read at all.
#pragma once

#include <optional>
#include <string>

namespace varokin {

// The contents of the regular file at path, or nothing with the reason in
// why ("no such file", "not a regular file", "larger than 64 MiB", ...).
std::optional<std::string> ReadTextFile(const std::string& path, std::string& why);

// Whether path names a regular file that can be opened for reading; the
// reason in why when not.
bool ReadableFile(const std::string& path, std::string& why);

}  // namespace varokin
