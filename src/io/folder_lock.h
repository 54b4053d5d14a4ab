// A folder held by one process at a time: two runs writing the same result
// folder would mix their lines. The lock is the system's (flock on the
// folder), so it ends with the process however the process ends.
#pragma once

#include <string>

namespace varokin {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the folder, without waiting; false when another holder has it
  // (or it cannot be opened).
  bool Take(const std::string& folder);

 private:
  int fd_ = -1;
};

}  // namespace varokin
