/*
 * Decides whether a run may write into its result folder, and prepares the folder for it.
 * CheckResultFolder only looks: it returns a verdict to start afresh (all fields empty), go on
 * from a journal, stop as complete, or stop as refused. RemoveOwnNames and CutToJournal are the
 * two that change files, the first for a forced run and the second for one that goes on. Both work
 * from the names the program itself makes, not from a listing of the folder.
 */
#include "run/journal/run_folder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "io/folder_entry.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

// At most this many files are named in a message; the rest are counted.
constexpr size_t kFilesNamed = 3;

// Five names a to e give "a, b, c and 2 more"; three or fewer are all named.
std::string FileList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < kFilesNamed; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > kFilesNamed) text += " and " + std::to_string(names.size() - kFilesNamed) + " more";
  return text;
}

std::string Folder(const RunOptions& o) { return "--out '" + o.outDir + "'"; }

// What a run counts: its sets, or the tasks (set, replicate) of a sweep.
std::string Unit(const RunOptions& o) { return o.replicates > 1 ? "task" : "set"; }
std::string Counted(int32_t count, const RunOptions& o) {
  return std::to_string(count) + " " + Unit(o) + (count == 1 ? "" : "s");
}

FolderVerdict Refused(std::string message) {
  return FolderVerdict{std::nullopt, std::nullopt, FileProblem(std::move(message))};
}

// The checks run from the journal alone to the files: it can be read, it exists, it is of the same
// run, it counts the same tasks, and it agrees with the files. A later check relies on the earlier
// ones, so keep their order.
FolderVerdict Resume(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& runTasks,
                     const FolderNames& names) {
  // Two levels of result: a false `read` is a journal that cannot be used, while a true one
  // holding an empty optional means there is no journal.
  Checked<std::optional<RunJournal>> read = ReadJournal(o.outDir);
  if (!read)
    return Refused("cannot resume: the journal " + (fs::path(o.outDir) / kJournalName).string() +
                   " is unusable: " + read.Problem().Message() + "; start again with --force");
  std::optional<RunJournal>& journal = *read;
  if (!journal)
    return Refused("cannot resume: " + Folder(o) + " holds no journal of a run (" + kJournalName +
                   "); leave out --resume to start the run");
  if (const std::optional<std::string> difference = RunDifference(journal->run, now))
    return Refused("cannot resume the run in " + Folder(o) + ": " + *difference +
                   "; give the run's own files and options, or start again with --force");
  const auto tasks = static_cast<int32_t>(runTasks.size());
  if (journal->tasks != tasks)
    return Refused("cannot resume the run in " + Folder(o) + ": its journal counts " + Counted(journal->tasks, o) +
                   ", the run now has " + std::to_string(tasks) + "; start again with --force");
  if (const std::optional<FileProblem> problem = CheckJournal(*journal, o.outDir, runTasks, names.journalled))
    return Refused("cannot resume: " + problem->Message() + "; start again with --force");
  // Asked only after CheckJournal, so a run is not reported complete when its files have since
  // been lost or shortened.
  if (journal->Finished()) {
    return FolderVerdict{
        std::nullopt,
        "the run in " + Folder(o) + " is already complete (" + Counted(tasks, o) + "); nothing was changed",
        std::nullopt};
  }
  return FolderVerdict{std::move(journal), std::nullopt, std::nullopt};
}

// The journal and the results of a run that the folder holds.
std::vector<std::string> ResultsFound(const RunOptions& o, const FolderNames& names) {
  // An entry of any kind counts, a folder or a link as well as a file. The journal goes in first,
  // so FileList names it whenever it is there.
  std::vector<std::string> found;
  if (EntryBelow(o.outDir, kJournalName) != EntryKind::missing) found.emplace_back(kJournalName);
  for (const std::string& name : names.results) {
    if (EntryBelow(o.outDir, name) != EntryKind::missing) found.push_back(name);
  }
  return found;
}

// A task's part folder: a journal of the same run and task means the task
// began there before and runs again whole (with or without --resume); a
// journal of another run, or results without a journal, are not
// overwritten without --force.
FolderVerdict TaskFolder(const RunOptions& o, const RunIdentity& now, const FolderNames& names) {
  Checked<std::optional<RunJournal>> read = ReadJournal(o.outDir);
  if (!read)
    return Refused(Folder(o) + " holds a journal that cannot be used (" + read.Problem().Message() +
                   "); add --force to overwrite the folder");
  // Only the run's identity is compared here. The completed tasks and the files are not looked at,
  // because the task runs again whole.
  if (*read) {
    if (const std::optional<std::string> difference = RunDifference((*read)->run, now))
      return Refused(Folder(o) + " holds the results of another run: " + *difference +
                     "; give the run's own files and options, or --force to overwrite them");
    return {};
  }
  // Without a journal nothing tells whose results these are, so a single one of them is enough to
  // refuse.
  const std::vector<std::string> found = ResultsFound(o, names);
  if (found.empty()) return {};
  return Refused(Folder(o) + " already holds the results of a run (" + FileList(found) +
                 "); add --force to overwrite them");
}

}  // namespace

std::optional<FileProblem> LinkAmong(const std::string& folder, const std::vector<std::string>& names) {
  // The search stops at the first link in the order of names, so a folder with several links
  // reports one at a time.
  const auto link = std::find_if(names.begin(), names.end(), [&folder](const std::string& name) {
    return EntryBelow(folder, name) == EntryKind::link;
  });
  if (link == names.end()) return std::nullopt;
  return FileProblem("--out '" + folder + "' holds a symbolic link named " + *link +
                     " where the run writes, and a run writes nothing through a link; remove it");
}

FolderVerdict CheckResultFolder(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& tasks,
                                const FolderNames& names) {
  // Links are looked for before o.force is, so --force does not lift this refusal.
  if (std::optional<FileProblem> link = LinkAmong(o.outDir, names.own)) return {std::nullopt, std::nullopt, link};
  // The order of these tests is the precedence of the options: --force skips the journal
  // altogether, even with --resume, and a task goes to TaskFolder whether or not --resume is
  // given.
  if (o.force) return {};
  if (o.task) return TaskFolder(o, now, names);
  if (o.resume) return Resume(o, now, tasks, names);
  const std::vector<std::string> found = ResultsFound(o, names);
  if (found.empty()) return {};
  return Refused(Folder(o) + " already holds the results of a run (" + FileList(found) +
                 "); add --resume to go on with that run, or --force to overwrite them");
}

std::optional<FileProblem> RemoveOwnNames(const std::string& folder, const FolderNames& names) {
  // Only a real folder is removed with all it holds; a link or a plain file under the scratch name
  // does not enter this branch.
  if (EntryBelow(folder, names.scratch) == EntryKind::folder) {
    std::error_code error;
    // Links inside are removed themselves, never what they point at.
    fs::remove_all(fs::path(folder) / names.scratch, error);
    if (error)
      return FileProblem("cannot remove " + (fs::path(folder) / names.scratch).string() + ": " + error.message());
  }
  // Files before the folders that hold them.
  for (auto name = names.own.rbegin(); name != names.own.rend(); ++name) {
    const EntryKind kind = EntryBelow(folder, *name);
    // A missing name is no problem, so a removal that stopped halfway can be run again.
    if (kind == EntryKind::missing) continue;
    const int failure = RemoveBelow(folder, *name);
    // A folder that holds files of someone else's stays.
    if (failure != 0 && !(kind == EntryKind::folder && (failure == ENOTEMPTY || failure == EEXIST)))
      return FileProblem("cannot remove " + (fs::path(folder) / *name).string() + ": " + ErrorText(failure));
  }
  return std::nullopt;
}

std::optional<FileProblem> CutToJournal(const std::string& folder, const RunJournal& journal,
                                        const JournalledFiles& files) {
  // The run's own names, which the journal was checked to name exactly.
  for (const std::string& name : files.names) {
    // A file of 150 bytes whose journalled length is 120 loses its last 30, written after the last
    // recorded task. lengths.at throws std::out_of_range for a name the journal lacks, which is
    // every name while the journal is not opened, so call this with an opened journal.
    if (const int failure = CutBelow(folder, name, journal.lengths.at(name)); failure != 0)
      return FileProblem("cannot cut " + (fs::path(folder) / name).string() + " back: " + ErrorText(failure));
  }
  return std::nullopt;
}

}  // namespace varokin
