#include "support/working_directory.h"

#include <system_error>

namespace varokin::testing {

WorkingDirectory::WorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
  // A destructor must not throw; a directory that is gone cannot be
  // returned to anyway.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace varokin::testing
