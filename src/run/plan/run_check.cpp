/*
 * Turns the options of a scripted run into a checked run, or into a refusal on err. The options
 * are first weighed against each other, then the input files are tried, then the parameter file is
 * parsed, and last the set and task numbers are held against what it contains. Each stage relies
 * on the ones before it, and the first problem ends the check with nothing returned.
 */
#include "run/plan/run_check.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "io/whole_file.h"
#include "run/plan/sweep_tasks.h"
#include "session/output_file_name.h"

namespace varokin {

namespace {

// The first usage problem of the options themselves, before any file is read.
std::string OptionProblem(const RunOptions& o) {
  const bool fileSource = o.source == 'm' || o.source == 'o';
  if (fileSource && o.distribution.empty())
    return std::string("--source ") + o.source + " needs --distribution FILE (the rank-order distributions)";
  if (!fileSource && !o.distribution.empty()) return "--distribution is used only with --source m or o";
  if (!fileSource && o.bodyWeights) return "--body-weights is used only with --source m or o";
  if (const std::optional<std::string> problem = EndingProblem(o.ending)) return *problem;
  if (o.resume && o.force)
    return "--resume goes on with the run in --out and --force overwrites it: give only one of them";
  if (o.oneStream && !o.sets.empty())
    return "--one-stream runs all sets in one random stream and cannot be combined with --sets";
  // Jobs of 0, one per core, is refused here just as 2 or more is.
  if (o.oneStream && (o.replicates != 1 || o.jobs != 1 || o.task || o.taskRange))
    return "--one-stream runs all sets one after the other in one random stream and cannot be combined with "
           "--replicates, --jobs or --task (each replicate has a stream of its own)";
  if (o.task && o.jobs != 1) return "--task runs one task alone; --jobs does not go with it";
  // Asks whether a seed was given, not what it is, so --seed 0 passes.
  if ((o.task || o.taskRange) && !o.seed)
    return "--task needs --seed: every task of a run starts its stream from the run's seed, so all its parts must "
           "have the same";
  // With an error_code these calls report a failure instead of throwing. An --out that does not
  // exist yet is no problem, as the folder is made when the run starts.
  std::error_code error;
  if (std::filesystem::exists(o.outDir, error) && !std::filesystem::is_directory(o.outDir, error))
    return "--out '" + o.outDir + "' is not a directory";
  return {};
}

}  // namespace

std::optional<CheckedRun> CheckRun(const RunOptions& o, const std::string& command, std::ostream& err) {
  auto usage = [&err, &command](const std::string& problem) {
    err << "varokin " << command << ": " << problem << "\n";
    return std::nullopt;
  };
  if (const std::string problem = OptionProblem(o); !problem.empty()) return usage(problem);
  const Checked<std::string> text = ReadTextFile(o.params);
  if (!text) return usage("cannot read PARAMS '" + o.params + "': " + text.Problem().Message());
  for (const auto& [option, file] : {std::pair{"--distribution", &o.distribution}, std::pair{"--matrix", &o.matrix}}) {
    if (file->empty()) continue;
    if (const std::optional<FileProblem> problem = WhyUnreadable(*file))
      return usage("cannot read " + std::string(option) + " '" + *file + "': " + problem->Message());
  }

  // The kind of file is told from its text, not from its name.
  CheckedRun run{ReadParameterSets(o.params, *text, o.source != 'g'), !IsParameterTable(*text)};
  const ParameterSets& sets = run.sets;
  // Warnings go out before the error is looked at, so they appear even when the file is then
  // refused.
  for (const std::string& warning : sets.warnings) err << "warning: " << warning << "\n";
  if (sets.error) {
    err << sets.error->Message() << "\n";
    return std::nullopt;
  }
  const auto count = static_cast<int32_t>(sets.sets.size());
  // The numbers are ascending, so the last is the largest and stands for all: --sets 2,5 on a file
  // of 4 sets is refused for 5. The binary search below needs the same order.
  if (!o.sets.empty() && o.sets.back() > count)
    return usage("--sets names set " + std::to_string(o.sets.back()) + ", but '" + o.params + "' has " +
                 std::to_string(count) + (count == 1 ? " set" : " sets"));
  for (const ParameterSet& set : sets.sets) {
    const bool chosen = o.sets.empty() || std::binary_search(o.sets.begin(), o.sets.end(), set.number);
    // Only chosen sets count: a mainland set that --sets leaves out needs no matrix.
    if (chosen && set.parameters.Succ == StudyMode::main && o.matrix.empty())
      return usage("set " + std::to_string(set.number) +
                   " runs the mainland study (Succ main) and needs --matrix FILE");
  }
  // Multiplied in 64 bits because the product can pass 32: 50000 sets x 50000 replicates make
  // 2500000000 tasks and are refused. RunPlan forms the same product in 32 bits and relies on this
  // limit.
  const int64_t tasks = static_cast<int64_t>(ChosenSets(o, sets).size()) * o.replicates;
  if (tasks > INT32_MAX) return usage("the run would have " + std::to_string(tasks) + " tasks, more than 2147483647");
  // Of a range, the upper end is what is compared with the count: with 3 sets x 4 replicates, 3-12
  // passes and 3-13 is refused.
  const std::optional<int32_t> last = o.task ? o.task : o.taskRange ? std::optional(o.taskRange->second) : std::nullopt;
  if (last && *last > tasks) {
    const size_t chosen = ChosenSets(o, sets).size();
    return usage("--task " + std::to_string(*last) + ": the run has " + std::to_string(tasks) +
                 (tasks == 1 ? " task" : " tasks") + " (" + std::to_string(chosen) + (chosen == 1 ? " set" : " sets") +
                 " x " + std::to_string(o.replicates) + (o.replicates == 1 ? " replicate" : " replicates") + ")");
  }
  return run;
}

}  // namespace varokin
