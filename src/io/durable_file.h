// Writing that survives a power cut or a killed process: a file's data
// forced to the disk, and a small file replaced whole, so that a reader finds
// either the old contents or the new ones, never a mixture.
#pragma once

#include <filesystem>
#include <string_view>

namespace varokin {

// Forces what has been written to the file (or directory) onto the disk.
// 0, or the errno of the failure.
int SyncToDisk(const std::filesystem::path& path);

// Replaces file by one holding text: written to a temporary file in the same
// directory, forced to the disk, renamed over file, and the directory forced
// to the disk so that the rename itself lasts. 0, or the errno of the
// failure (the temporary file is then removed and file left as it was).
int ReplaceFileDurably(const std::filesystem::path& file, std::string_view text);

}  // namespace varokin
