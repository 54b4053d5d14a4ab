// What a scripted run is asked to do: its options, the sets of its parameter
// file that it runs, and the tasks (set, replicate) this process runs,
// numbered within the whole run.
#pragma once

#include <cstdint>
#include <vector>

#include "base/run_settings.h"
#include "base/set_identity.h"
#include "params/parameter_sets.h"
#include "run/plan/run_options.h"
#include "run/plan/sweep_tasks.h"

namespace varokin {

struct RunPlan {
  // batchFile: the sets come from a fixed-width batch file. With
  // options.task, this process runs that task alone; with
  // options.taskRange, those tasks.
  RunPlan(const RunOptions& options, const ParameterSets& sets, bool batchFile);

  // A sweep numbers its tasks (set, replicate); a run of one replicate per
  // set, not split into tasks, numbers its sets.
  bool Sweep() const { return options.replicates > 1 || options.task.has_value() || options.taskRange.has_value(); }
  // The species come from a distribution file (sources m and o).
  bool FileSource() const { return options.source == 'm' || options.source == 'o'; }
  // The distribution file is an assemblage file, told by its name without
  // its directory, as the console program tells it by the name typed.
  bool AssemblageFile() const;
  // The set, replicate and label of a task, and the seed its random stream
  // starts from: the run's seed in one stream, else the task's own.
  SetIdentity IdentityOf(const SweepTask& task) const;
  // The answers the console program asks for before the first set, taken
  // from the options.
  RunParameters OpeningAnswers() const;

  const RunOptions& options;
  const ParameterSets& sets;
  bool batchFile;
  std::vector<const ParameterSet*> chosen;  // the sets options.sets names, in file order
  std::vector<SweepTask> tasks;             // the tasks this process runs, in order
  int32_t taskCount;                        // the tasks of the whole run
};

}  // namespace varokin
