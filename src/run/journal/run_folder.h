// The result folder before a scripted run writes into it: a folder holding
// the results of another run is not overwritten unless asked (--force); a
// run goes on (--resume) only from a journal of the same run, whose files
// are then cut back to the lengths it names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/journal/run_journal.h"
#include "run/plan/run_options.h"

namespace varokin {

// What the run does with the folder.
struct FolderVerdict {
  // Nonzero: the run ends here with this exit status; message says why (or,
  // with status 0, that the run is already complete).
  int status = 0;
  std::string message;
  // Go on from this journal (--resume).
  std::optional<RunJournal> resumeFrom;
};

// Checks the folder o.outDir for the run `now` of `tasks` tasks. files: the
// paths below the folder that the run may write (its result files and
// tables); with the journal, these are the results of a run.
FolderVerdict CheckResultFolder(const RunOptions& o, const JournalRun& now, int32_t tasks,
                                const std::vector<std::string>& files);

// Cuts every file the journal names back to its length, and removes the
// files of `files` it does not name (begun by a task that did not
// complete). The first problem, or nothing.
std::optional<std::string> CutToJournal(const std::string& folder, const RunJournal& journal,
                                        const std::vector<std::string>& files);

}  // namespace varokin
