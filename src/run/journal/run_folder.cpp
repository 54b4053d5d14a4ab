#include "run/journal/run_folder.h"

#include <algorithm>
#include <filesystem>

namespace varokin {

namespace {

namespace fs = std::filesystem;

// At most this many files are named in a message; the rest are counted.
constexpr size_t kFilesNamed = 3;

std::string FileList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < kFilesNamed; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > kFilesNamed) text += " and " + std::to_string(names.size() - kFilesNamed) + " more";
  return text;
}

std::string Folder(const RunOptions& o) { return "--out '" + o.outDir + "'"; }

FolderVerdict Refused(std::string message) {
  return FolderVerdict{std::nullopt, std::nullopt, FileProblem(std::move(message))};
}

FolderVerdict Resume(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& runTasks) {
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
    return Refused("cannot resume the run in " + Folder(o) + ": its journal counts " + std::to_string(journal->tasks) +
                   " sets, the run now has " + std::to_string(tasks) + "; start again with --force");
  if (journal->Finished()) {
    const std::string sets = std::to_string(tasks) + (tasks == 1 ? " set" : " sets");
    return FolderVerdict{std::nullopt,
                         "the run in " + Folder(o) + " is already complete (" + sets + "); nothing was changed",
                         std::nullopt};
  }
  if (journal->opened && !std::equal(journal->completed.begin(), journal->completed.end(), runTasks.begin()))
    return Refused(
        "cannot resume: the journal's completed sets are not the run's first sets; start again with --force");
  return FolderVerdict{std::move(journal), std::nullopt, std::nullopt};
}

std::vector<std::string> FilesFound(const RunOptions& o, const std::vector<std::string>& files) {
  std::vector<std::string> found;
  std::error_code error;
  for (const std::string& file : std::vector<std::string>{kJournalName}) {
    if (fs::exists(fs::path(o.outDir) / file, error)) found.push_back(file);
  }
  for (const std::string& file : files) {
    if (fs::exists(fs::path(o.outDir) / file, error)) found.push_back(file);
  }
  return found;
}

// A task's part folder: a journal of the same run and task means the task
// began there before and runs again whole (with or without --resume); a
// journal of another run, or results without a journal, are not
// overwritten without --force.
FolderVerdict TaskFolder(const RunOptions& o, const RunIdentity& now, const std::vector<std::string>& files) {
  Checked<std::optional<RunJournal>> read = ReadJournal(o.outDir);
  if (!read)
    return Refused(Folder(o) + " holds a journal that cannot be used (" + read.Problem().Message() +
                   "); add --force to overwrite the folder");
  if (*read) {
    if (const std::optional<std::string> difference = RunDifference((*read)->run, now))
      return Refused(Folder(o) + " holds the results of another run: " + *difference +
                     "; give the run's own files and options, or --force to overwrite them");
    return {};
  }
  const std::vector<std::string> found = FilesFound(o, files);
  if (found.empty()) return {};
  return Refused(Folder(o) + " already holds the results of a run (" + FileList(found) +
                 "); add --force to overwrite them");
}

}  // namespace

FolderVerdict CheckResultFolder(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& tasks,
                                const std::vector<std::string>& files) {
  if (o.force) return {};
  if (o.task) return TaskFolder(o, now, files);
  if (o.resume) return Resume(o, now, tasks);
  const std::vector<std::string> found = FilesFound(o, files);
  if (found.empty()) return {};
  return Refused(Folder(o) + " already holds the results of a run (" + FileList(found) +
                 "); add --resume to go on with that run, or --force to overwrite them");
}

std::optional<FileProblem> CutToJournal(const std::string& folder, const RunJournal& journal,
                                        const std::vector<std::string>& files) {
  for (const auto& [file, length] : journal.lengths) {
    const fs::path path = fs::path(folder) / file;
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return FileProblem("the file " + path.string() + " that the journal names is missing");
    if (size < length)
      return FileProblem("the file " + path.string() + " holds " + std::to_string(size) + " bytes, fewer than the " +
                         std::to_string(length) + " the journal names");
  }
  for (const auto& [file, length] : journal.lengths) {
    std::error_code error;
    fs::resize_file(fs::path(folder) / file, length, error);
    if (error) return FileProblem("cannot cut " + (fs::path(folder) / file).string() + " back: " + error.message());
  }
  for (const std::string& file : files) {
    if (journal.lengths.count(file) != 0) continue;
    std::error_code error;
    fs::remove(fs::path(folder) / file, error);
    if (error) return FileProblem("cannot remove " + (fs::path(folder) / file).string() + ": " + error.message());
  }
  return std::nullopt;
}

}  // namespace varokin
