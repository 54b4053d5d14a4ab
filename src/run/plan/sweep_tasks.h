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
// arrays as the memory check weighs them for the community it places (at
// most maxD x Areal^2 individuals of each species, each species at most in
// every cell), plus what the program takes besides.
double TaskMemoryBytes(const ParameterSet& set);

}  // namespace varokin
