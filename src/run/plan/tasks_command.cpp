#include "run/plan/tasks_command.h"

#include <algorithm>
#include <cmath>

#include "run/plan/run_check.h"
#include "run/plan/sweep_tasks.h"

namespace varokin {

int TasksCommand(const RunOptions& o, bool memory, std::ostream& out, std::ostream& err) {
  const std::optional<CheckedRun> checked = CheckRun(o, "tasks", err);
  if (!checked) return 2;
  const std::vector<const ParameterSet*> chosen = ChosenSets(o, checked->sets);
  double taskBytes = 0.0;
  for (const ParameterSet* set : chosen) taskBytes = std::max(taskBytes, TaskMemoryBytes(*set));
  const auto megabytes = static_cast<int64_t>(std::ceil(taskBytes / (1024.0 * 1024.0)));
  const int64_t tasks = static_cast<int64_t>(chosen.size()) * o.replicates;
  err << "varokin tasks: " << tasks << (tasks == 1 ? " task" : " tasks") << " (" << chosen.size()
      << (chosen.size() == 1 ? " set" : " sets") << " x " << o.replicates
      << (o.replicates == 1 ? " replicate" : " replicates") << "), each needing about " << megabytes
      << " MB of memory\n";
  out << (memory ? megabytes : tasks) << "\n";
  return 0;
}

}  // namespace varokin
