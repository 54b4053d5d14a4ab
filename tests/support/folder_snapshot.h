// Everything below a folder as it stands, to tell that a command changed
// nothing there: each entry's kind, its contents (a link's target) and its
// time of last change, links not followed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace varokin::testing {

struct EntryState {
  char kind = '?';         // f file, d folder, l link, o other
  std::string contents;    // a file's bytes, a link's target
  long long modified = 0;  // nanoseconds

  bool operator==(const EntryState&) const = default;
};

// Every entry below root, by its path below it.
using FolderSnapshot = std::map<std::string, EntryState>;
FolderSnapshot Snapshot(const std::filesystem::path& root);

}  // namespace varokin::testing
