/*
 * Checks a scripted run completely before starting it: first the options against each other, then
 * that the named files can be read, then the parameter sets and what the chosen ones need. Each of
 * these problems ends the command with status 2. Only after that are the seed and the progress
 * display settled and the work handed to RunParameterSets, whose status is returned.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "base/random_stream.h"
#include "cli/commands.h"
#include "cli/file_text.h"
#include "control/parameter_sets.h"
#include "control/run_journal.h"
#include "control/scripted_run.h"

namespace varokin {

namespace {

// The first usage problem of the options themselves, before any file is read.
std::string OptionProblem(const RunOptions& o) {
  const bool fileSource = o.source == 'm' || o.source == 'o';
  if (fileSource && o.distribution.empty())
    return std::string("--source ") + o.source + " needs --distribution FILE (the rank-order distributions)";
  if (!fileSource && !o.distribution.empty()) return "--distribution is used only with --source m or o";
  if (!fileSource && o.bodyWeights) return "--body-weights is used only with --source m or o";
  if (o.ending.find('/') != std::string::npos || o.ending.find('\0') != std::string::npos)
    return "--ending '" + o.ending + "' may not hold a '/': the result files stay in --out";
  if (o.resume && o.force)
    return "--resume goes on with the run in --out and --force overwrites it: give only one of them";
  if (o.oneStream && !o.sets.empty())
    return "--one-stream runs all sets in one random stream and cannot be combined with --sets";
  std::error_code error;
  // A folder that does not exist yet is accepted; only an existing path of another kind is
  // refused.
  if (std::filesystem::exists(o.outDir, error) && !std::filesystem::is_directory(o.outDir, error))
    return "--out '" + o.outDir + "' is not a directory";
  return {};
}

}  // namespace

int RunCommand(const RunOptions& o, std::ostream& out, std::ostream& err) {
  auto usage = [&err](const std::string& problem) {
    err << "varokin run: " << problem << "\n";
    return 2;
  };
  if (const std::string problem = OptionProblem(o); !problem.empty()) return usage(problem);
  std::string why;
  const auto text = ReadTextFile(o.params, why);
  if (!text) return usage("cannot read PARAMS '" + o.params + "': " + why);
  if (!o.distribution.empty() && !ReadableFile(o.distribution, why))
    return usage("cannot read --distribution '" + o.distribution + "': " + why);
  if (!o.matrix.empty() && !ReadableFile(o.matrix, why))
    return usage("cannot read --matrix '" + o.matrix + "': " + why);

  const ParameterSets sets = ReadParameterSets(o.params, *text, o.source != 'g');
  // Warnings are written before the error is looked at, so they appear even when the file is
  // refused.
  for (const std::string& warning : sets.warnings) err << "warning: " << warning << "\n";
  if (sets.error) {
    err << *sets.error << "\n";
    return 2;
  }
  const auto count = static_cast<int32_t>(sets.sets.size());
  // The last entry stands for the greatest, so the list must be ascending, as ParseSetList returns
  // it.
  if (!o.sets.empty() && o.sets.back() > count)
    return usage("--sets names set " + std::to_string(o.sets.back()) + ", but '" + o.params + "' has " +
                 std::to_string(count) + (count == 1 ? " set" : " sets"));
  for (const ParameterSet& set : sets.sets) {
    // An empty list chooses every set. Sets left out by --sets may need a matrix without one being
    // given.
    const bool chosen = o.sets.empty() || std::binary_search(o.sets.begin(), o.sets.end(), set.number);
    if (chosen && set.settings.Succ == StudyMode::main && o.matrix.empty())
      return usage("set " + std::to_string(set.number) +
                   " runs the mainland study (Succ main) and needs --matrix FILE");
  }
  RunOptions run = o;
  // A seed given as an option comes first, then on --resume the seed in the journal, so that the
  // run goes on with the one it began with. The clock is used when neither gives a seed.
  if (!run.seed && run.resume) {
    std::string problem;
    if (const std::optional<RunJournal> journal = ReadJournal(run.outDir, problem)) run.seed = journal->run.seed;
  }
  if (!run.seed) run.seed = static_cast<uint32_t>(SeedFromClock());
  // Written out even when drawn from the clock, so that the run can be repeated with --seed.
  err << "varokin run: random seed " << *run.seed << "\n";
  ProgressStyle progress;
  // isatty tells only about the process's standard error, so it counts only when err is that very
  // stream and not, say, a string stream.
  progress.terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  // A steady clock does not jump when the system time is set; only differences between its
  // readings mean anything.
  progress.clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  return RunParameterSets(run, sets, !IsParameterTable(*text), out, err, progress);
}

}  // namespace varokin
