// Fuzzes the journal reader and the checks of a journal against its folder:
// any text is either refused with a message or read into a journal that
// writes back to itself; a journal that passes the checks names exactly the
// folder's files, each no longer than on the disk, and the run's first
// tasks; and reading and checking change no file of the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "run/journal/journal_check.h"
#include "run/journal/run_journal.h"

namespace {

namespace fs = std::filesystem;

// The run's files in the folder "run", and what they hold.
const std::map<std::string, std::string>& Files() {
  static const std::map<std::string, std::string> files{
      {"Cellsb.txt", "heading\nset 1\n"},
      {"Sampleb.txt", ""},
      {"tables/sets.csv", "set,replicate,label\n1,1,\"two\nlines\"\n2,1,x\n"},
  };
  return files;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void MakeFolder() {
  static bool made = false;
  if (made) return;
  varokin::fuzz::EnterScratchDirectory();
  fs::create_directories("run/tables");
  for (const auto& [name, text] : Files()) std::ofstream(fs::path("run") / name, std::ios::binary) << text;
  made = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varokin;
  MakeFolder();
  const Checked<RunJournal> journal = JournalFromText(std::string(reinterpret_cast<const char*>(data), size));
  if (!journal) {
    if (journal.Problem().Message().empty()) std::abort();
    return 0;
  }
  const Checked<RunJournal> back = JournalFromText(JournalText(*journal));
  if (!back || *back != *journal) std::abort();

  const std::vector<CompletedTask> tasks{{1, 1}, {2, 1}, {3, 1}};
  JournalledFiles files;
  for (const auto& [name, text] : Files()) files.names.push_back(name);
  files.setsTable = "tables/sets.csv";
  const std::optional<FileProblem> problem = CheckJournal(*journal, "run", tasks, files);
  for (const auto& [name, text] : Files()) {
    if (Contents(fs::path("run") / name) != text) std::abort();
  }
  if (problem) {
    if (problem->Message().empty() || problem->Message().find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (!journal->opened) return 0;
  if (journal->lengths.size() != Files().size() || journal->completed.size() > tasks.size()) std::abort();
  for (const auto& [name, length] : journal->lengths) {
    const auto file = Files().find(name);
    if (file == Files().end() || length > file->second.size()) std::abort();
  }
  for (size_t i = 0; i < journal->completed.size(); ++i) {
    if (journal->completed[i] != tasks[i]) std::abort();
  }
  return 0;
}
