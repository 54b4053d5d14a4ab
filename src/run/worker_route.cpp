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

namespace varokin {

namespace fs = std::filesystem;

int32_t TasksAtOnce(const RunPlan& plan, const RunMessages& messages, std::ostream& err) {
  const auto count = static_cast<int32_t>(plan.tasks.size());
  const int32_t jobs = plan.options.jobs;
  const int32_t wanted = std::min(jobs == 0 ? UsableCores() : jobs, count);
  if (wanted <= 1) return 1;
  double taskBytes = 0.0;
  for (const ParameterSet* set : plan.chosen) taskBytes = std::max(taskBytes, TaskMemoryBytes(*set));
  const double available = AvailableMemoryBytes();
  const int32_t workers = WorkersThatFit(wanted, taskBytes, available);
  if (workers < wanted) Say(err, messages.WorkersFitMemory(wanted, taskBytes, available, workers));
  return workers;
}

RunEnd RunInWorkers(const RunPlan& plan, const RunMessages& messages, RunFiles& files, const SetStage& stage,
                    int32_t workers, int32_t done, const RunAlone& runAlone, std::ostream& err,
                    const ProgressStyle& style) {
  const fs::path folders = fs::path(plan.options.outDir) / kTasksFolder;
  // The workers' indexes count the tasks still to run, after those the
  // journal holds complete.
  auto taskOf = [&](int32_t index) -> const SweepTask& { return plan.tasks[static_cast<size_t>(index + done)]; };
  auto folderOf = [&](int32_t index) { return folders / ("task-" + std::to_string(taskOf(index).number)); };
  const auto count = static_cast<int32_t>(plan.tasks.size()) - done;
  // The tasks' folder afresh: nothing a stopped run left there is taken
  // for a task's part, and no link there leads a task out of the folder.
  std::error_code error;
  fs::remove_all(folders, error);
  if (const int failure = MakeFolderBelow(plan.options.outDir, kTasksFolder); failure != 0) {
    return messages.ReportTaskFailed(err, taskOf(0), done + 1,
                                     "cannot make the folder " + folders.string() + ": " + ErrorText(failure));
  }
  Say(err, messages.WorkersStarting(count, workers));
  const double started = style.clock ? style.clock() : 0.0;
  int32_t joined = 0;
  std::optional<WorkerFailure> failure;
  std::optional<std::string> joinProblem;
  std::optional<StopRequested> stop;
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
          // A stop asked for ends the run here, with every joined task
          // complete; the running tasks are stopped.
          StopSignals::StopIfAsked();
        });
  } catch (const StopRequested& requested) {
    stop = requested;
  } catch (...) {  // a part that cannot be read, or joined
    joinProblem = messages.StopReason(std::current_exception(), stage);
  }
  // Tasks that ended because the run was asked to stop did not fail.
  if (!stop && failure && StopSignals::Received() != 0) stop = StopRequested{StopSignals::Received()};
  RunEnd end;
  if (stop) {
    end = messages.ReportStopped(err, stop->signal, done + joined);
  } else if (joinProblem) {
    end = messages.ReportTaskFailed(err, taskOf(joined), done + joined + 1, *joinProblem);
  } else if (failure) {
    end = messages.ReportTaskFailed(err, taskOf(failure->index), done + failure->index + 1, failure->why);
  }
  fs::remove_all(folders, error);
  return end;
}

}  // namespace varokin
