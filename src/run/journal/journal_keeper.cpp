/*
 * Forces a run's files to the disk before replacing the journal that states their lengths. Begin
 * writes the first journal; Opened and TaskCompleted change journal_ in memory and hand the file
 * list to Record, which syncs files, then new folders, then writes. A failure leaves as a thrown
 * FileProblem.
 */
#include "run/journal/journal_keeper.h"

#include <cstring>
#include <filesystem>
#include <set>

#include "io/durable_file.h"

namespace varokin {

namespace fs = std::filesystem;

// A resumed journal that was not yet opened is dropped and a new one started, which Begin then
// writes.
JournalKeeper::JournalKeeper(std::string folder, RunIdentity run, int32_t tasks, std::optional<RunJournal> resumed)
    : folder_(std::move(folder)) {
  if (resumed && resumed->opened) {
    journal_ = std::move(*resumed);
    return;
  }
  journal_.run = std::move(run);
  journal_.tasks = tasks;
}

void JournalKeeper::Begin() {
  if (!journal_.opened) Write();
}

void JournalKeeper::Opened(const std::vector<std::string>& files) {
  if (journal_.opened) return;
  journal_.opened = true;
  Record(files);
}

void JournalKeeper::TaskCompleted(CompletedTask task, const std::vector<std::string>& files,
                                  std::optional<int32_t> streamSeed) {
  // Record may throw after it has changed some lengths, so the whole journal is kept and put back:
  // a task whose files did not reach the disk does not count as completed.
  RunJournal before = journal_;
  journal_.completed.push_back(task);
  journal_.streamSeed = streamSeed;
  try {
    Record(files);
  } catch (const FileProblem&) {
    journal_ = std::move(before);
    throw;
  }
}

void JournalKeeper::Record(const std::vector<std::string>& files) {
  // A file new to the journal is an entry new to its folder, which must be
  // on the disk too.
  std::set<fs::path> folders;
  for (const std::string& file : files) {
    const fs::path path = fs::path(folder_) / file;
    std::error_code error;
    const uintmax_t length = fs::file_size(path, error);
    if (error) throw FileProblem("cannot read the length of " + path.string() + ": " + error.message());
    // Files are only added to: one as long as when it was last forced to the
    // disk holds nothing new.
    const auto known = journal_.lengths.find(file);
    // An equal length is enough only once synced_ is set, so the first Record of a resumed run
    // forces every file.
    if (known != journal_.lengths.end() && known->second == length && synced_) continue;
    if (const int failure = SyncToDisk(path); failure != 0)
      throw FileProblem("cannot force " + path.string() + " to the disk: " + std::strerror(failure));
    if (known == journal_.lengths.end()) folders.insert(path.parent_path());
    journal_.lengths[file] = length;
  }
  for (const fs::path& folder : folders) {
    if (const int failure = SyncToDisk(folder); failure != 0)
      throw FileProblem("cannot force the folder " + folder.string() + " to the disk: " + std::strerror(failure));
  }
  Write();
  // Set last, so that after a failed first Record the next one forces every file again.
  synced_ = true;
}

void JournalKeeper::Write() { WriteJournal(folder_, journal_); }

}  // namespace varokin
