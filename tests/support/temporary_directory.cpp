/*
 * Ties a directory's lifetime to an object, with a caller-chosen name prefix.
 */
#include "support/temporary_directory.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace varokin::testing {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // The six trailing X's are required by mkdtemp, which overwrites them with a unique suffix.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory " + pattern);
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace varokin::testing
