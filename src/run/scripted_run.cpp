#include "run/scripted_run.h"

#include <fcntl.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "io/descriptor_stream.h"
#include "io/durable_file.h"
#include "io/folder_entry.h"
#include "io/folder_lock.h"
#include "run/input_checks.h"
#include "run/journal/run_folder.h"
#include "run/plan/run_identity.h"
#include "run/plan/run_plan.h"
#include "run/resumption.h"
#include "run/run_console.h"
#include "run/run_end.h"
#include "run/run_files.h"
#include "run/run_messages.h"
#include "run/run_opening.h"
#include "run/set_stage.h"
#include "run/stop_signals.h"
#include "run/sweep/task_part.h"
#include "run/task_sequence.h"
#include "run/worker_route.h"
#include "session/end_sequence.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

// One scripted run, from its input files' checks through its opening and its
// tasks, on one of the two routes (in this process, or at once in processes
// of their own), to the names of its result files.
class ScriptedRun {
 public:
  ScriptedRun(const RunOptions& options, const ParameterSets& sets, bool batchFile, std::ostream& err,
              const ProgressStyle& style)
      : plan_(options, sets, batchFile),
        messages_(plan_),
        err_(err),
        style_(style),
        state_(console_.Get(), WallClockSecondsOfDay),
        files_(options, state_.files),
        cursor_(state_.inputs.distribution, console_.Get(), plan_.OpeningAnswers()) {}

  RunEnd Run(std::ostream& out);

 private:
  // The checks, the folder and the opening: the end of the run when it ends
  // before its first set.
  std::optional<RunEnd> Prepare();
  // A range of tasks, each into its part folder.
  RunEnd RunRange(std::ostream& out);
  // Runs the task alone in a child process, into its part folder.
  TaskEnd RunAlone(const SweepTask& task, const fs::path& folder) const;
  // A part folder's part.json, once its task is complete.
  void WritePart() const;

  RunPlan plan_;
  RunMessages messages_;
  std::ostream& err_;
  const ProgressStyle& style_;
  RunConsole console_;
  RunState state_;
  SetStage stage_;
  RunFiles files_;
  DistributionCursor cursor_;
  FolderLock folderLock_;  // the result folder, held while the run writes it
  std::optional<RunIdentity> identity_;
  Resumption resumption_;
  std::vector<PartFile> headings_;  // the files after the opening: their headings
};

std::optional<RunEnd> ScriptedRun::Prepare() {
  const RunOptions& o = plan_.options;
  const auto noSetRun = [this](const std::string& why) {
    CloseAllFiles(console_.Get(), state_.files, state_.inputs);
    Say(err_, why + " (no set was run)");
    return RunEnd{2, why, {}};
  };
  // The input files first: a problem there leaves no result file behind.
  try {
    CheckInputFiles(plan_, state_, stage_);
  } catch (...) {
    return noSetRun(messages_.StopReason(std::current_exception(), stage_));
  }
  const Checked<RunIdentity> identity = IdentityOfRun(o);
  if (!identity) return noSetRun(identity.Problem().Message());
  identity_ = *identity;
  files_.NameRun(*identity_);
  if (o.taskRange) {
    // The tasks' part folders go into --out; each task takes its own.
    CloseAllFiles(console_.Get(), state_.files, state_.inputs);
    std::error_code error;
    fs::create_directories(o.outDir, error);
    if (error) return noSetRun("cannot make the folder of the parts --out '" + o.outDir + "': " + error.message());
    return std::nullopt;
  }
  try {
    resumption_ = ReadyResultFolder(plan_, *identity_, messages_, folderLock_, files_, err_);
  } catch (const FileProblem& problem) {
    Say(err_, problem.Message());
    return RunEnd{2, "", {}};
  }
  if (resumption_.complete) {
    Say(err_, *resumption_.complete);
    return RunEnd{0, "", {}};
  }
  try {
    headings_ = OpenRun(plan_, state_, cursor_, stage_, files_, resumption_.journal.has_value());
  } catch (...) {
    return noSetRun(messages_.StopReason(std::current_exception(), stage_));
  }
  return std::nullopt;
}

RunEnd ScriptedRun::Run(std::ostream& out) {
  // A result file that outgrows the process's file-size limit then fails its
  // write, and the run says so, instead of being stopped by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  // A standard output (or error) closed early, as by `| head`, makes the
  // lines written to it fail instead of ending the run by SIGPIPE: the
  // sets run and a complete run ends with status 0.
  std::signal(SIGPIPE, SIG_IGN);
  const StopSignals stopSignals;
  const RunOptions& o = plan_.options;
  state_.engine = o.engine;
  state_.clock.start = state_.clock.secondsOfDay();
  state_.parameters = plan_.OpeningAnswers();
  if (const std::optional<RunEnd> ended = Prepare()) return *ended;

  if (o.taskRange) return RunRange(out);
  const RunParameters opening = state_.parameters;
  if (o.oneStream) state_.random.SetSeed(static_cast<int32_t>(*o.seed));
  // The tasks complete before the run stopped: skipped, or, in one stream,
  // run again without writing.
  const int32_t done = resumption_.Done();
  const bool resumed = resumption_.journal.has_value();
  if (!(o.oneStream && done > 0)) files_.HoldBack(false, resumed);
  const int32_t workers = TasksAtOnce(plan_, messages_, err_);
  RunEnd end;
  if (workers > 1) {
    end = RunInWorkers(
        plan_, messages_, files_, stage_, workers, done, resumed,
        [this](const SweepTask& task, const fs::path& folder) { return RunAlone(task, folder); }, err_, style_);
  } else {
    TaskSequence sequence(plan_, messages_, state_, cursor_, files_, stage_, opening, err_, style_);
    end = sequence.Run(done, resumed ? resumption_.journal->streamSeed : std::nullopt);
  }
  const std::vector<std::string> names = files_.ResultFileNames();
  CloseAllFiles(console_.Get(), state_.files, state_.inputs);
  if (end.status != 0) {
    files_.CutToCompleteSets(names);
  } else if (o.task) {
    try {
      WritePart();
    } catch (const FileProblem& problem) {
      end = messages_.ReportTaskFailed(err_, plan_.tasks.front(), 1, problem.Message());
    }
  }
  for (const std::string& name : names) out << name << "\n";
  if (files_.Tables() != nullptr) out << (fs::path(o.outDir) / kTablesFolder).string() << "\n";
  return end;
}

RunEnd ScriptedRun::RunRange(std::ostream& out) {
  const int32_t workers = TasksAtOnce(plan_, messages_, err_);
  RunEnd end = RunEachTask(
      plan_, messages_, workers,
      [this](const SweepTask& task, const fs::path& folder) { return RunAlone(task, folder); }, err_, style_);
  for (const SweepTask& task : plan_.tasks) {
    const fs::path folder = fs::path(plan_.options.outDir) / ("task-" + std::to_string(task.number));
    std::error_code error;
    if (fs::exists(folder / kPartInfoName, error)) out << folder.string() << "\n";
  }
  return end;
}

TaskEnd ScriptedRun::RunAlone(const SweepTask& task, const fs::path& folder) const {
  std::error_code error;
  fs::create_directories(folder, error);
  // The log of every attempt at the task, the last one at the end.
  std::ofstream log(folder / "log.txt", std::ios::app);
  std::ostringstream names;
  RunOptions alone = plan_.options;
  alone.task = task.number;
  alone.taskRange.reset();
  alone.jobs = 1;
  alone.resume = false;
  alone.outDir = folder.string();
  // A task of the run's own (not of a range into part folders): its folder
  // is the run's, overwritten unless it holds the complete part.
  alone.partOfRun = !plan_.options.taskRange;
  if (alone.partOfRun) alone.force = true;
  ProgressStyle quiet = style_;
  quiet.terminal = false;
  ScriptedRun run(alone, plan_.sets, plan_.batchFile, log, quiet);
  const RunEnd end = run.Run(names);
  if (!end.notes.empty()) {
    // What the task says about its results, for the run that started it to
    // say in task order; written below the part folder, never through a link.
    DescriptorStream notes;
    const int fd = OpenBelow(folder, kTaskNotesName, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd >= 0) notes.Attach(fd, std::ios::out);
    for (const std::string& note : end.notes) notes << note << "\n";
  }
  return TaskEnd{end.status, end.why};
}

void ScriptedRun::WritePart() const {
  const SweepTask& task = plan_.tasks.front();
  CompletePart(
      plan_.options.outDir,
      PartInfo{PartIdentity(*identity_), task.number, plan_.taskCount, task.set->number, task.replicate, headings_},
      !plan_.options.partOfRun);
}

}  // namespace

int RunParameterSets(const RunOptions& options, const ParameterSets& sets, bool batchFile, std::ostream& out,
                     std::ostream& err, const ProgressStyle& progress) {
  ScriptedRun run(options, sets, batchFile, err, progress);
  return run.Run(out).status;
}

}  // namespace varokin
