#include "run/plan/sweep_tasks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/species_pool.h"
#include "community/set_arrays.h"
#include "community/species_assignment.h"
#include "community/weight_classes.h"
#include "io/console.h"
#include "run/plan/stream_seed.h"

namespace varokin {

namespace {

// The program itself, beside a set's arrays: a small set's task peaks at
// about 10.4 MB (bench/task_memory.sh), the parameter table's sets aside.
constexpr double kProgramBytes = 12.0 * 1024.0 * 1024.0;
// Each set of the parameter table, as every task holds them all: about 3.0
// KB measured for tables of 10,000 and 100,000 rows.
constexpr double kBytesPerSet = 3584.0;

// The entries (a species in a cell) the placement of the community makes:
// a species of t individuals placed one at a time into cells drawn at random
// among C takes C (1 - e^(-t/C)) cells on average, and no more when it is
// placed in clumps of more than one; the dynamics do not outgrow the
// placement's peak (the cell store is compacted after it).
double PlacedEntries(const RunSettings& p, const SpeciesPool& pool, double cells) {
  double entries = 0.0;
  for (int32_t s = 1; s <= pool.RowsAssigned; ++s) {
    double target = static_cast<double>(pool.table[s].OrigInd);
    if (p.maxD <= 0.0f && pool.MinTarget > 0.0f) target = std::trunc(target / static_cast<double>(pool.MinTarget));
    if (!(target > 0.0)) continue;
    entries += cells * -std::expm1(-target / cells);
  }
  return entries;
}

// The entries of the set's community, from its species assigned as the set
// assigns them (with a stream of its own: only the fluctuations of the
// counts differ from the run's draws); for a distribution file, whose counts
// are read only when the set runs, every species in every cell it can fill.
double CommunityEntries(const RunSettings& p, int32_t set) {
  const double cells = static_cast<double>(p.Areal) * static_cast<double>(p.Areal);
  const double species = std::max(1.0, static_cast<double>(p.Species));
  if (FileSource(p)) return std::min(species * static_cast<double>(p.MaxIndividuals), species * cells);
  std::ostringstream silent;
  std::istringstream none;
  Console console(none, silent);
  SpeciesPool pool;
  pool.table.Allocate(p.Species);  // the rows the assignment fills
  RandomStream random;
  random.SetSeed(SetStreamSeed(0, static_cast<uint32_t>(set)));
  if (!FillWeightClasses(p, console, pool.WeightClassTable) || !AssignSpecies(p, random, console, pool)) return 0.0;
  return PlacedEntries(p, pool, cells);
}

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

double TaskMemoryBytes(const ParameterSet& set, size_t setsInTable) {
  RunParameters given = set.parameters;
  BlankFracMAndRescaleRmdGrid(given);
  const RunSettings p = DeriveSettings(given, set.number, true);
  const double entries = std::min(CommunityEntries(p, set.number), 9.0e18);
  return SetArraysBytes(p, static_cast<int64_t>(entries)) + kProgramBytes +
         kBytesPerSet * static_cast<double>(setsInTable);
}

}  // namespace varokin
