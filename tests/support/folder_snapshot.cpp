/*
 * Walks the tree below a folder and records each entry in a map, so two snapshots can be compared
 * with ==. Files are read whole into memory.
 */
#include "support/folder_snapshot.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace varokin::testing {

namespace fs = std::filesystem;

FolderSnapshot Snapshot(const fs::path& root) {
  FolderSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat status {};
    // lstat describes a link itself; stat would report its target, and the link branch would not
    // be reached.
    lstat(entry.path().c_str(), &status);
    EntryState state;
    state.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    if (S_ISLNK(status.st_mode)) {
      state.kind = 'l';
      state.contents = fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      state.kind = 'f';
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      state.contents = text.str();
    } else {
      // Folders and other entries keep empty contents, so only kind and time tell a change.
      state.kind = S_ISDIR(status.st_mode) ? 'd' : 'o';
    }
    snapshot[fs::relative(entry.path(), root).string()] = state;
  }
  return snapshot;
}

}  // namespace varokin::testing
