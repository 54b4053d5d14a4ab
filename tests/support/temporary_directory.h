// A fresh directory under the system's temporary directory for one test's
// files, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace varokin::testing {

class TemporaryDirectory {
 public:
  // The directory's name starts with prefix; a directory that cannot be made
  // throws std::runtime_error.
  explicit TemporaryDirectory(const std::string& prefix = "varokin");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of an entry of the directory.
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace varokin::testing
