// A fresh temporary directory, removed with everything in it at the end of
// its scope.
#pragma once

#include <filesystem>
#include <string>

namespace varokin::testing {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  std::filesystem::path Path(const std::string& name) const { return path_ / name; }
  // The whole contents of a file in the directory ("" when it is missing).
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace varokin::testing
