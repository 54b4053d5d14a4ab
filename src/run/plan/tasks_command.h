// `varokin tasks PARAMS`: how many tasks (set x replicate) a run has, how
// much memory one of them needs, or every task with its set, replicate and
// memory, for a cluster job's requests.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "params/parameter_sets.h"
#include "run/plan/run_options.h"

namespace varokin {

// One task of a run and the memory it needs, in megabytes (rounded up).
struct TaskNeed {
  int32_t task = 0;
  int32_t set = 0;
  int32_t replicate = 0;
  int64_t megabytes = 0;
};

// Every task of the run the options describe over the checked sets, in
// task order.
std::vector<TaskNeed> TaskNeeds(const RunOptions& options, const ParameterSets& sets);

// Bytes as a memory request names them: megabytes, rounded up.
int64_t MegabytesUp(double bytes);

enum class TasksOutput { count, memory, list };

// On out: the number of tasks of the run the options describe; with
// memory, the megabytes the task that needs the most needs; with list, a CSV
// table of every task (task,set,replicate,memory_mb). 0, or 2 with one line
// on err.
int TasksCommand(const RunOptions& options, TasksOutput output, std::ostream& out, std::ostream& err);

}  // namespace varokin
