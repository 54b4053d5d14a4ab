// Entries below a folder, reached without following a symbolic link. The
// folder itself is the user's (a result folder named by --out, a link or
// not); every name below it is one the program made ("Cellsb.txt",
// "tables/sets.csv"), and a symbolic link where one of its parts goes ends
// the opening (ELOOP) instead of leading out of the folder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "io/failure.h"

namespace varokin {

// What stands at a name, the link itself rather than what it points at.
enum class EntryKind { missing, file, folder, link, other };

// The kind of folder/name (a link in a folder on the way counts as a link).
EntryKind EntryBelow(const std::filesystem::path& folder, const std::string& name);

// The size of the regular file folder/name; nothing when there is no
// regular file there (a link to one included).
std::optional<uintmax_t> FileSizeBelow(const std::filesystem::path& folder, const std::string& name);

// Opens folder/name with the open(2) flags given (O_NOFOLLOW and O_CLOEXEC
// added) and mode for a file it creates; with makeFolders, the folders on
// the way that are missing are made. The descriptor, or -1 with errno set
// (ELOOP: a symbolic link is in the way; EINVAL: a name that is empty or
// holds "." or "..").
int OpenBelow(const std::filesystem::path& folder, const std::string& name, int flags, mode_t mode = 0666,
              bool makeFolders = false);

// The `count` bytes from byte `from` on of the regular file folder/name
// (fewer where the file ends); a FileProblem with the system's words when
// it cannot be read.
Checked<std::string> ReadBelow(const std::filesystem::path& folder, const std::string& name, uintmax_t count,
                               uintmax_t from = 0);

// Makes the folder folder/name (and those on the way) unless it is there.
// 0, or errno (ELOOP for a link where it goes, ENOTDIR for a file).
int MakeFolderBelow(const std::filesystem::path& folder, const std::string& name);

// Cuts the file folder/name to length bytes. 0, or errno.
int CutBelow(const std::filesystem::path& folder, const std::string& name, uintmax_t length);

// Removes the file (or the empty folder) folder/name; a link there is
// removed itself, never what it points at, and a name not there is no
// failure. 0, or errno.
int RemoveBelow(const std::filesystem::path& folder, const std::string& name);

// The system's words for errno error, in the program's words for a link in
// the way: "it is a symbolic link, which is not followed".
std::string ErrorText(int error);

}  // namespace varokin
