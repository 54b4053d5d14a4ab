#include "fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/driver.h"

namespace varokin::fuzz {

namespace fs = std::filesystem;

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  std::string pattern = (fs::temp_directory_path() / "varokin-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  fs::current_path(pattern);
  entered = true;
}

void RunWholeProgram(const std::string& answers, const std::map<std::string, std::string>& inputFiles) {
  EnterScratchDirectory();
  for (const auto& [name, contents] : inputFiles) std::ofstream(name, std::ios::binary) << contents;
  std::istringstream in(answers);
  std::ostringstream out;
  RunProgram(in, out, 1, [] { return 0; });
  for (const auto& entry : fs::directory_iterator(fs::current_path())) fs::remove_all(entry.path());
}

}  // namespace varokin::fuzz
