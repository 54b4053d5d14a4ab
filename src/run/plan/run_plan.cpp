/*
 * Works out which tasks this process runs, and from the plan gives each task's identity and the
 * settings the run opens with. The plan refers to the options and parameter sets without copying
 * them, and its tasks point into those sets, so both must outlive it.
 */
#include "run/plan/run_plan.h"

#include <filesystem>

#include "community/distribution_file.h"
#include "io/text_field.h"
#include "run/plan/stream_seed.h"

namespace varokin {

// Members are initialized in the order the class declares them, so chosen must stay ahead of tasks
// and taskCount. The count remains that of the whole run when tasks is narrowed below.
RunPlan::RunPlan(const RunOptions& o, const ParameterSets& s, bool batch)
    : options(o),
      sets(s),
      batchFile(batch),
      chosen(ChosenSets(o, s)),
      tasks(SweepTasks(chosen, o.replicates)),
      taskCount(static_cast<int32_t>(chosen.size()) * o.replicates) {
  if (o.task) tasks = {tasks.at(static_cast<size_t>(*o.task - 1))};
  if (o.taskRange) {
    // Both ends are included: 3-5 takes indices 2 to 4.
    tasks = std::vector<SweepTask>(tasks.begin() + (o.taskRange->first - 1), tasks.begin() + o.taskRange->second);
  }
}

bool RunPlan::AssemblageFile() const {
  return IsAssemblageName(std::filesystem::path(options.distribution).filename().string());
}

SetIdentity RunPlan::IdentityOf(const SweepTask& task) const {
  const ParameterSet& set = *task.set;
  // The seed must be set by now. As a signed number, 4294967295 becomes -1.
  const int32_t seed = options.oneStream ? static_cast<int32_t>(*options.seed)
                                         : SetStreamSeed(*options.seed, static_cast<uint32_t>(set.number),
                                                         static_cast<uint32_t>(task.replicate));
  return SetIdentity{set.number, task.replicate, set.label, seed, options.replicates};
}

RunParameters RunPlan::OpeningAnswers() const {
  const RunOptions& o = options;
  RunParameters s;
  s.Ending = Padded(o.ending, 50);
  s.PrintInitial = o.initial ? YesNo::yes : YesNo::no;
  s.PrintGrid = o.gridFile ? YesNo::yes : YesNo::no;
  s.Source = o.source == 'm'   ? SpeciesSource::modelFile
             : o.source == 'o' ? SpeciesSource::otherFile
                               : SpeciesSource::generated;
  if (FileSource()) s.BodyWeight = o.bodyWeights && !AssemblageFile() ? YesNo::yes : YesNo::no;
  s.BatchRun = YesNo::yes;
  s.InputName = Padded(o.params, 50);
  return s;
}

}  // namespace varokin
