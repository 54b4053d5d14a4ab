// The result folder before a scripted run writes into it: a folder holding
// the results of another run is not overwritten unless asked (--force); a
// run goes on (--resume) only from a journal of the same run, whose files
// are then cut back to the lengths it names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/journal/run_journal.h"
#include "run/plan/run_options.h"

namespace varokin {

// What the run does with the folder: writes it (afresh, or going on from a
// journal), or ends here.
struct FolderVerdict {
  // Go on from this journal (--resume).
  std::optional<RunJournal> resumeFrom;
  // The run is already complete: it ends here with status 0, saying so.
  std::optional<std::string> complete;
  // The run may not write into the folder: it ends here with status 2.
  std::optional<FileProblem> refused;
};

// Checks the folder o.outDir for the run `now`, whose tasks are `tasks` (set
// and replicate, in order): a journal goes on only when the tasks it holds
// complete are the first of them. files: the paths below the folder that
// the run may write (its result files and tables); with the journal, these
// are the results of a run.
FolderVerdict CheckResultFolder(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& tasks,
                                const std::vector<std::string>& files);

// Cuts every file the journal names back to its length, and removes the
// files of `files` it does not name (begun by a task that did not
// complete). The first problem, or nothing.
std::optional<FileProblem> CutToJournal(const std::string& folder, const RunJournal& journal,
                                        const std::vector<std::string>& files);

}  // namespace varokin
