// The tasks of a scripted run run at once (--jobs), each in a process of its
// own that runs the task alone into a part folder below the result folder
// (.varokin-tasks/task-I); each part is joined to the result files and
// tables as soon as it and every task before it are done, so the files are
// those of the tasks run one after the other. A task that fails stops the
// tasks after it; those before it are joined.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

#include "run/plan/run_plan.h"
#include "run/run_end.h"
#include "run/run_files.h"
#include "run/run_messages.h"
#include "run/set_progress.h"
#include "run/set_stage.h"
#include "run/sweep/task_workers.h"

namespace varokin {

// How many tasks run at once: --jobs (0: one per core), at most one per
// task, lowered to what the memory available now holds (saying so on err).
int32_t TasksAtOnce(const RunPlan& plan, const RunMessages& messages, std::ostream& err);

// The folder below the result folder that holds the parts of the tasks
// running at once (kTasksFolder).
std::filesystem::path TaskFoldersOf(const RunOptions& options);

// Runs the task alone into the part folder: its exit status, and its own
// reason when it failed.
using RunAlone = std::function<TaskEnd(const SweepTask& task, const std::filesystem::path& folder)>;

// Runs the tasks after the `done` ones complete before, `workers` at once,
// each through runAlone in a child process, and joins them into files.
// resumed: the run goes on from its journal, and the complete parts that a
// stop left in the tasks' folder are joined without running them again;
// otherwise the folder is made afresh.
RunEnd RunInWorkers(const RunPlan& plan, const RunMessages& messages, RunFiles& files, const SetStage& stage,
                    int32_t workers, int32_t done, bool resumed, const RunAlone& runAlone, std::ostream& err,
                    const ProgressStyle& style);

// A range of tasks (--task A-B): runs each task alone into its part folder
// options.outDir/task-I, `workers` at once, each in a child process through
// runAlone; a task that fails stops no other. 0 every part is complete; 1
// some task failed (each named on err, then one line naming them all); 128
// + the signal's number when a stop signal ended the running tasks.
RunEnd RunEachTask(const RunPlan& plan, const RunMessages& messages, int32_t workers, const RunAlone& runAlone,
                   std::ostream& err, const ProgressStyle& style);

}  // namespace varokin
