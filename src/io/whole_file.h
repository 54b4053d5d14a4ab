// Reading a whole input file (a parameter file) into memory, and telling
// whether a file can be read at all.
#pragma once

#include <optional>
#include <string>

#include "io/failure.h"

namespace varokin {

// The contents of the regular file at path, or the reason it cannot be read
// ("no such file", "not a regular file", "larger than 64 MiB", ...).
Checked<std::string> ReadTextFile(const std::string& path);

// Why path names no regular file that can be opened for reading, or
// nothing when it does.
std::optional<FileProblem> WhyUnreadable(const std::string& path);

}  // namespace varokin
