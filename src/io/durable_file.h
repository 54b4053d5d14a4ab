// Writing that survives a power cut or a killed process: a file's data
// forced to the disk, and a small file replaced whole, so that a reader finds
// either the old contents or the new ones, never a mixture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varokin {

// Forces what has been written to the file (or directory) onto the disk.
// 0, or the errno of the failure.
int SyncToDisk(const std::filesystem::path& path);

// The name of the temporary file that replaces the file `name` whole.
std::string TemporaryFileName(const std::string& name);

// Replaces file by one holding text: written to a temporary file in the same
// directory (TemporaryFileName), created there exclusively and without
// following a symbolic link (one left by a stopped run is removed first),
// forced to the disk, renamed over file, and the directory forced to the
// disk so that the rename itself lasts. 0, or the errno of the failure (the
// temporary file is then removed and file left as it was); ELOOP when file
// or its temporary file is a symbolic link, which is neither written through
// nor replaced.
int ReplaceFileDurably(const std::filesystem::path& file, std::string_view text);

}  // namespace varokin
