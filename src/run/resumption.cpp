#include "run/resumption.h"

#include <filesystem>

#include "run/journal/run_folder.h"

namespace varokin {

namespace fs = std::filesystem;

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
  if (!lock.Take(o.outDir)) throw FileProblem("--out '" + o.outDir + "' is in use by another run (no set was run)");
  std::vector<CompletedTask> tasks;
  for (const SweepTask& task : plan.tasks) tasks.push_back({task.set->number, task.replicate});
  FolderVerdict verdict = CheckResultFolder(o, run, tasks, names);
  Resumption resumption;
  if (verdict.refused || verdict.complete) {
    // A folder made only to be refused is not left behind.
    if (!existed) fs::remove(o.outDir, error);
    if (verdict.refused) throw *verdict.refused;
    resumption.complete = verdict.complete;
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
  files.KeepJournal(run, static_cast<int32_t>(plan.tasks.size()), resumption.journal);
  try {
    files.Journal()->Begin();
  } catch (const FileProblem& problem) {
    throw FileProblem(problem.Message() + " (no set was run)");
  }
  return resumption;
}

}  // namespace varokin
