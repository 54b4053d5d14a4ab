// The result folder of a run that keeps a journal, made ready before the run
// writes into it: made when missing and held against other runs, checked
// (a folder holding another run's results is not written without --force;
// --resume goes on only from a journal of the same run), cut back to the
// journal the run goes on from, and the journal begun.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "io/folder_lock.h"
#include "run/journal/run_journal.h"
#include "run/plan/run_plan.h"
#include "run/run_files.h"
#include "run/run_messages.h"

namespace varokin {

struct Resumption {
  // The journal the run goes on from (its files already cut back to it);
  // nothing when the run starts afresh.
  std::optional<RunJournal> journal;
  // The run is complete already: it ends here, saying so, with status 0.
  std::optional<std::string> complete;

  // The tasks complete before the run went on.
  int32_t Done() const { return journal ? static_cast<int32_t>(journal->completed.size()) : 0; }
};

// Readies plan.options.outDir for the run `run`, holding it in lock, and
// begins the journal in files; says on err when the run goes on from its
// journal. Throws FileProblem with the line that ends the run with status 2
// when it may not write the folder.
Resumption ReadyResultFolder(const RunPlan& plan, const RunIdentity& run, const RunMessages& messages, FolderLock& lock,
                             RunFiles& files, std::ostream& err);

}  // namespace varokin
