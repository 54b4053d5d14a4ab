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

// Runs the task alone into the part folder: its exit status, and its own
// reason when it failed.
using RunAlone = std::function<TaskEnd(const SweepTask& task, const std::filesystem::path& folder)>;

// Runs the tasks after the `done` ones complete before, `workers` at once,
// each through runAlone in a child process, and joins them into files.
RunEnd RunInWorkers(const RunPlan& plan, const RunMessages& messages, RunFiles& files, const SetStage& stage,
                    int32_t workers, int32_t done, const RunAlone& runAlone, std::ostream& err,
                    const ProgressStyle& style);

}  // namespace varokin
