/*
 * Creates a uniquely named directory on construction and deletes the tree on destruction.
 */
#include "support/temp_directory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varokin::testing {

namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
  std::string pattern = (fs::temp_directory_path() / "varokin-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

std::string TempDirectory::Read(const std::string& name) const {
  std::ifstream file(Path(name), std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace varokin::testing
