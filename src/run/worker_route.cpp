#include "run/worker_route.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "community/memory_budget.h"
#include "io/folder_entry.h"
#include "run/plan/sweep_tasks.h"
#include "run/stop_signals.h"
#include "run/sweep/part_lines.h"
#include "run/sweep/task_part.h"
#include "run/sweep/task_workers.h"

namespace varokin {

namespace fs = std::filesystem;

int32_t TasksAtOnce(const RunPlan& plan, const RunMessages& messages, std::ostream& err) {
  const auto count = static_cast<int32_t>(plan.tasks.size());
  const int32_t jobs = plan.options.jobs;
  const int32_t wanted = std::min(jobs == 0 ? UsableCores() : jobs, count);
  if (wanted <= 1) return 1;
  double taskBytes = 0.0;
  for (const ParameterSet* set : plan.chosen)
    taskBytes = std::max(taskBytes, TaskMemoryBytes(*set, plan.sets.sets.size()));
  const double available = AvailableMemoryBytes();
  const int32_t workers = WorkersThatFit(wanted, taskBytes, available);
  if (workers < wanted) Say(err, messages.WorkersFitMemory(wanted, taskBytes, available, workers));
  return workers;
}

fs::path TaskFoldersOf(const RunOptions& options) { return fs::path(options.outDir) / kTasksFolder; }

RunEnd RunInWorkers(const RunPlan& plan, const RunMessages& messages, RunFiles& files, const SetStage& stage,
                    int32_t workers, int32_t done, bool resumed, const RunAlone& runAlone, std::ostream& err,
                    const ProgressStyle& style) {
  const fs::path folders = TaskFoldersOf(plan.options);
  // The workers' indexes count the tasks still to run, after those the
  // journal holds complete.
  auto taskOf = [&](int32_t index) -> const SweepTask& {
    return plan.tasks[static_cast<size_t>(index) + static_cast<size_t>(done)];
  };
  auto folderOf = [&](int32_t index) { return folders / ("task-" + std::to_string(taskOf(index).number)); };
  const auto count = static_cast<int32_t>(plan.tasks.size()) - done;
  // The tasks' folder afresh, unless the run goes on from its journal and
  // the folder is one (not a link): then the complete parts a stop left
  // there are joined once their checksums agree, and nothing else is taken
  // for a task's part. No link there leads a task out of the folder.
  std::error_code error;
  if (!resumed || EntryBelow(plan.options.outDir, kTasksFolder) != EntryKind::folder) fs::remove_all(folders, error);
  if (const int failure = MakeFolderBelow(plan.options.outDir, kTasksFolder); failure != 0) {
    return messages.ReportTaskFailed(err, taskOf(0), done + 1,
                                     "cannot make the folder " + folders.string() + ": " + ErrorText(failure));
  }
  Say(err, messages.WorkersStarting(count, workers));
  const double started = style.clock ? style.clock() : 0.0;
  int32_t joined = 0;
  std::optional<WorkerFailure> failure;
  std::optional<std::string> joinProblem;
  try {
    failure = RunWorkers(
        count, workers, [&](int32_t index) { return runAlone(taskOf(index), folderOf(index)); },
        [&](int32_t index) {
          Say(err, messages.TaskDone(taskOf(index), index + done + 1,
                                     style.clock ? ClockText(style.clock() - started) : ""));
        },
        [&](int32_t index) {
          const SweepTask& task = taskOf(index);
          const fs::path folder = folderOf(index);
          const Checked<PartInfo> info = ReadPartInfo(folder);
          if (!info) throw info.Problem();
          files.AppendPart(PartLines(folder, *info, "the task's folder " + folder.string()));
          // What the task said about its results, in task order (read below
          // its folder, never through a link).
          if (const std::optional<uintmax_t> size = FileSizeBelow(folder, kTaskNotesName)) {
            const Checked<std::string> notes = ReadBelow(folder, kTaskNotesName, *size);
            std::istringstream lines(notes ? *notes : std::string());
            for (std::string note; std::getline(lines, note);) Say(err, note);
          }
          // The task's folder goes before the journal names the task
          // complete, and the tasks' folder before it names the last one: a
          // run stopped in between runs the task again, and a run complete
          // by its journal leaves no folder of its tasks behind.
          std::error_code removal;
          fs::remove_all(index + 1 == count ? folders : folder, removal);
          files.TaskCompleted(CompletedTask{task.set->number, task.replicate}, false, std::nullopt);
          ++joined;
        },
        [] { return StopSignals::Received() != 0; });
  } catch (...) {  // a part that cannot be read, or joined
    joinProblem = messages.StopReason(std::current_exception(), stage);
  }
  RunEnd end;
  if (joinProblem) {
    end = messages.ReportTaskFailed(err, taskOf(joined), done + joined + 1, *joinProblem);
  } else if (StopSignals::Received() != 0 && done + joined < static_cast<int32_t>(plan.tasks.size())) {
    // Tasks that ended because the run was asked to stop did not fail; the
    // parts of tasks that completed after one that did not are kept for the
    // run that goes on, which joins them without running them again.
    return messages.ReportStopped(err, StopSignals::Received(), done + joined);
  } else if (failure) {
    end = messages.ReportTaskFailed(err, taskOf(failure->index), done + failure->index + 1, failure->why);
  }
  fs::remove_all(folders, error);
  return end;
}

RunEnd RunEachTask(const RunPlan& plan, const RunMessages& messages, int32_t workers, const RunAlone& runAlone,
                   std::ostream& err, const ProgressStyle& style) {
  const RunOptions& o = plan.options;
  auto taskOf = [&](int32_t index) -> const SweepTask& { return plan.tasks[static_cast<size_t>(index)]; };
  auto folderOf = [&](int32_t index) { return fs::path(o.outDir) / ("task-" + std::to_string(taskOf(index).number)); };
  const auto count = static_cast<int32_t>(plan.tasks.size());
  Say(err, messages.PartsStarting(count, workers));
  const double started = style.clock ? style.clock() : 0.0;
  std::vector<bool> complete(static_cast<size_t>(count), false);
  const std::vector<WorkerFailure> failures = RunEach(
      count, workers, [&](int32_t index) { return runAlone(taskOf(index), folderOf(index)); },
      [&](int32_t index) {
        complete[static_cast<size_t>(index)] = true;
        Say(err, messages.TaskDone(taskOf(index), taskOf(index).number,
                                   style.clock ? ClockText(style.clock() - started) : ""));
      },
      [] { return StopSignals::Received() != 0; });
  if (failures.empty() && StopSignals::Received() == 0) return RunEnd{};
  std::vector<int32_t> failed;
  for (const WorkerFailure& failure : failures) {
    failed.push_back(taskOf(failure.index).number);
    if (StopSignals::Received() != 0) continue;
    Say(err, messages.TaskName(taskOf(failure.index), taskOf(failure.index).number) + " failed: " + failure.why);
  }
  if (StopSignals::Received() != 0) {
    // The tasks that were stopped, and those that never started.
    std::vector<int32_t> stopped;
    for (int32_t index = 0; index < count; ++index) {
      if (!complete[static_cast<size_t>(index)]) stopped.push_back(taskOf(index).number);
    }
    if (stopped.empty()) return RunEnd{};
    Say(err, messages.PartsStopped(StopSignals::Received(), count - static_cast<int32_t>(stopped.size()), stopped));
    return RunEnd{StoppedStatus(StopSignals::Received()),
                  std::string("stopped by ") + StopSignalName(StopSignals::Received()),
                  {}};
  }
  const std::string line = messages.PartsFailed(count, failed);
  Say(err, line);
  return RunEnd{1, line, {}};
}

}  // namespace varokin
