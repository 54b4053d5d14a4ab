/*
 * Answers what a run would need without running it. The options pass through CheckRun, the tasks
 * are listed with their memory estimates, and a summary goes to err while the bare answer goes to
 * out, so that a script can capture out alone.
 */
#include "run/plan/tasks_command.h"

#include <algorithm>
#include <cmath>

#include "run/plan/run_check.h"
#include "run/plan/sweep_tasks.h"

namespace varokin {

int64_t MegabytesUp(double bytes) { return static_cast<int64_t>(std::ceil(bytes / (1024.0 * 1024.0))); }

std::vector<TaskNeed> TaskNeeds(const RunOptions& o, const ParameterSets& sets) {
  std::vector<TaskNeed> needs;
  const std::vector<const ParameterSet*> chosen = ChosenSets(o, sets);
  // Tasks come set-major, so a set's replicates are neighbours and a look at the last entry is
  // enough: 2 sets x 100 replicates take 2 estimates, not 200.
  for (const SweepTask& task : SweepTasks(chosen, o.replicates)) {
    // The replicates of a set need the same.
    const int64_t megabytes = !needs.empty() && needs.back().set == task.set->number
                                  ? needs.back().megabytes
                                  : MegabytesUp(TaskMemoryBytes(*task.set, sets.sets.size()));
    needs.push_back({task.number, task.set->number, task.replicate, megabytes});
  }
  return needs;
}

int TasksCommand(const RunOptions& o, TasksOutput output, std::ostream& out, std::ostream& err) {
  const std::optional<CheckedRun> checked = CheckRun(o, "tasks", err);
  if (!checked) return 2;
  // The whole run is listed even when the options name a single task or a range.
  const std::vector<TaskNeed> needs = TaskNeeds(o, checked->sets);
  const size_t sets = ChosenSets(o, checked->sets).size();
  int64_t megabytes = 0;
  // The largest need is reported, so that one request covers whichever task a job runs.
  for (const TaskNeed& need : needs) megabytes = std::max(megabytes, need.megabytes);
  const auto tasks = static_cast<int64_t>(needs.size());
  err << "varokin tasks: " << tasks << (tasks == 1 ? " task" : " tasks") << " (" << sets
      << (sets == 1 ? " set" : " sets") << " x " << o.replicates << (o.replicates == 1 ? " replicate" : " replicates")
      << "), each needing about " << megabytes << " MB of memory or less\n";
  switch (output) {
    case TasksOutput::count:
      out << tasks << "\n";
      break;
    case TasksOutput::memory:
      out << megabytes << "\n";
      break;
    case TasksOutput::list:
      out << "task,set,replicate,memory_mb\n";
      for (const TaskNeed& need : needs)
        out << need.task << "," << need.set << "," << need.replicate << "," << need.megabytes << "\n";
      break;
  }
  return 0;
}

}  // namespace varokin
