#include "run/plan/sweep_tasks.h"

#include <algorithm>

#include "base/run_settings.h"
#include "community/set_arrays.h"

namespace varokin {

namespace {

// The program itself, its files and tables, beside a set's arrays (a small
// set's run peaks at about 6 MB).
constexpr double kProgramBytes = 16.0 * 1024.0 * 1024.0;

}  // namespace

std::vector<const ParameterSet*> ChosenSets(const RunOptions& options, const ParameterSets& sets) {
  std::vector<const ParameterSet*> chosen;
  for (const ParameterSet& set : sets.sets) {
    if (options.sets.empty() || std::binary_search(options.sets.begin(), options.sets.end(), set.number))
      chosen.push_back(&set);
  }
  return chosen;
}

std::vector<SweepTask> SweepTasks(const std::vector<const ParameterSet*>& chosen, int32_t replicates) {
  std::vector<SweepTask> tasks;
  int32_t number = 0;
  for (const ParameterSet* set : chosen) {
    for (int32_t replicate = 1; replicate <= replicates; ++replicate) tasks.push_back({++number, set, replicate});
  }
  return tasks;
}

double TaskMemoryBytes(const ParameterSet& set) {
  RunParameters p = set.parameters;
  BlankFracMAndRescaleRmdGrid(p);
  const float maxIndividuals = MaxIndividualsOf(p, true);
  const double cells = static_cast<double>(p.Areal) * static_cast<double>(p.Areal);
  const double species = std::max(1.0, static_cast<double>(p.Species));
  const double entries = std::min(species * static_cast<double>(maxIndividuals), species * cells);
  const double individuals = std::min(entries, 9.0e18);
  return SetArraysBytes(p, static_cast<int64_t>(individuals)) + kProgramBytes;
}

}  // namespace varokin
