// Makes a directory the working directory for one scope: the directory that
// was the working directory before is restored when the scope ends, also
// when the test in it fails with an exception.
#pragma once

#include <filesystem>

namespace varokin::testing {

class WorkingDirectory {
 public:
  // A directory that cannot be entered throws std::filesystem_error.
  explicit WorkingDirectory(const std::filesystem::path& directory);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace varokin::testing
