// The tasks of a scripted run: every chosen parameter set once per
// replicate, numbered from 1 set-major (all replicates of the first chosen
// set, then those of the next), and what one task needs of the machine.
#pragma once

#include <cstdint>
#include <vector>

#include "params/parameter_sets.h"
#include "run/plan/run_options.h"

namespace varokin {

struct SweepTask {
  int32_t number = 0;  // from 1, in the order the result files hold the tasks
  const ParameterSet* set = nullptr;
  int32_t replicate = 1;  // from 1
};

// The sets that options.sets names (all when empty), in file order.
std::vector<const ParameterSet*> ChosenSets(const RunOptions& options, const ParameterSets& sets);

// Every chosen set's replicates, in task order.
std::vector<SweepTask> SweepTasks(const std::vector<const ParameterSet*>& chosen, int32_t replicates);

// Bytes one process running the set needs, estimated before it runs: its
// arrays as the memory check weighs them for the community it places (its
// species assigned as the set assigns them, and the cells each one takes as
// it is placed), plus the program and the setsInTable sets of the parameter
// table that every task holds. bench/task_memory.sh measures it against the
// peak of a task.
double TaskMemoryBytes(const ParameterSet& set, size_t setsInTable);

}  // namespace varokin
