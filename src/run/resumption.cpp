#include "run/resumption.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "run/journal/run_folder.h"
#include "run/sweep/task_part.h"
#include "run/worker_route.h"

namespace varokin {

namespace fs = std::filesystem;

namespace {

// How long a run waits for its folder: a killed run's task processes, which
// end with it, may hold the folder's lock a moment longer than the run.
constexpr auto kLockWait = std::chrono::seconds(2);

bool TakeSoon(FolderLock& lock, const std::string& folder) {
  const auto until = std::chrono::steady_clock::now() + kLockWait;
  while (!lock.Take(folder)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

Resumption ReadyResultFolder(const RunPlan& plan, const RunIdentity& run, const RunMessages& messages, FolderLock& lock,
                             RunFiles& files, std::ostream& err) {
  const RunOptions& o = plan.options;
  const FolderNames names = files.Names();
  std::error_code error;
  const bool existed = fs::exists(o.outDir, error);
  fs::create_directories(o.outDir, error);
  if (error)
    throw FileProblem("cannot make the result directory --out '" + o.outDir + "': " + error.message() +
                      " (no set was run)");
  if (!TakeSoon(lock, o.outDir))
    throw FileProblem("--out '" + o.outDir + "' is in use by another run (no set was run)");
  Resumption resumption;
  std::optional<std::string> redone;  // why the part of the task runs again
  if (o.task) {
    // A complete part of this very task is kept; a part of another run or
    // task is not overwritten without --force. No link is followed there.
    if (std::optional<FileProblem> link = LinkAmong(o.outDir, names.own)) throw FileProblem(link->Message());
    using Kind = PartStanding::Kind;
    const PartStanding standing = StandingOfPart(o.outDir, PartIdentity(run), *o.task, plan.taskCount);
    if (standing.kind == Kind::complete) {
      resumption.complete = messages.PartComplete();
      return resumption;
    }
    if (standing.kind == Kind::other && !o.force)
      throw FileProblem("--out '" + o.outDir + "' holds the part of another run or task (" + kPartInfoName + ": " +
                        standing.why + "); give the run's own options, or --force to overwrite it (no set was run)");
    if (standing.kind == Kind::incomplete) redone = standing.why;
  }
  std::vector<CompletedTask> tasks;
  for (const SweepTask& task : plan.tasks) tasks.push_back({task.set->number, task.replicate});
  FolderVerdict verdict = CheckResultFolder(o, run, tasks, names);
  if (verdict.refused || verdict.complete) {
    // A folder made only to be refused is not left behind.
    if (!existed) fs::remove(o.outDir, error);
    if (verdict.refused) throw *verdict.refused;
    resumption.complete = verdict.complete;
    // A run killed between its last join and its end may have left the
    // folder of its tasks: a complete run has none.
    fs::remove_all(TaskFoldersOf(o), error);
    return resumption;
  }
  if (o.force) {
    // Nothing of the run overwritten is left to pass for this one's.
    if (const std::optional<FileProblem> problem = RemoveOwnNames(o.outDir, names))
      throw FileProblem(problem->Message() + " (no set was run)");
  }
  if (verdict.resumeFrom && verdict.resumeFrom->opened) {
    resumption.journal = std::move(verdict.resumeFrom);
    if (const std::optional<FileProblem> problem = CutToJournal(o.outDir, *resumption.journal, names.journalled))
      throw FileProblem("cannot resume: " + problem->Message() + "; start again with --force");
    Say(err, messages.GoingOn(resumption.Done()));
  }
  if (o.task) {
    // The part is incomplete until the task completes again.
    if (redone) Say(err, messages.PartRedone(*redone));
    RemovePartInfo(o.outDir);
  }
  if (o.partOfRun) return resumption;
  files.KeepJournal(run, static_cast<int32_t>(plan.tasks.size()), resumption.journal);
  try {
    files.Journal()->Begin();
  } catch (const FileProblem& problem) {
    throw FileProblem(problem.Message() + " (no set was run)");
  }
  return resumption;
}

}  // namespace varokin
