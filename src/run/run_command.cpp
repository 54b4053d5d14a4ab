#include "run/run_command.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "base/random_stream.h"
#include "run/journal/run_journal.h"
#include "run/plan/run_check.h"
#include "run/scripted_run.h"

namespace varokin {

int RunCommand(const RunOptions& o, std::ostream& out, std::ostream& err) {
  const std::optional<CheckedRun> checked = CheckRun(o, "run", err);
  if (!checked) return 2;
  RunOptions run = o;
  if (!run.seed && run.resume) {
    // The seed of the run going on, from its journal (a journal that cannot
    // be used is refused later, when the folder is checked).
    if (const Checked<std::optional<RunJournal>> journal = ReadJournal(run.outDir); journal && *journal)
      run.seed = (*journal)->run.seed;
  }
  if (!run.seed) run.seed = static_cast<uint32_t>(SeedFromClock());
  err << "varokin run: random seed " << *run.seed << "\n";
  ProgressStyle progress;
  progress.terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  progress.clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  return RunParameterSets(run, checked->sets, checked->batchFile, out, err, progress);
}

}  // namespace varokin
