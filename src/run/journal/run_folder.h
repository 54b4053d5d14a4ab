// The result folder before a scripted run writes into it: nothing the run
// writes goes through a symbolic link; a folder holding the results of
// another run is not overwritten unless asked (--force), and then none of
// them is left behind; a run goes on (--resume) only from a journal of the
// same run that agrees with the files, which are then cut back to the
// lengths it names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/journal/journal_check.h"
#include "run/journal/run_journal.h"
#include "run/plan/run_options.h"

namespace varokin {

// The names below a run's result folder, each made by the program.
struct FolderNames {
  // Where a run's results go (its result files, its tables, its report):
  // a folder holding one of them holds the results of a run.
  std::vector<std::string> results;
  // Every name the run may write, cut or remove there, the results among
  // them (and the tables' folder, the journal, the temporary files): none
  // may be a symbolic link. A folder comes before its files.
  std::vector<std::string> own;
  // The folder of the tasks run at once, which holds nothing but the
  // program's: removed whole by --force.
  std::string scratch;
  // The files the journal of the run names.
  JournalledFiles journalled;
};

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

// A symbolic link at one of the names below folder, named in one line
// ("--out 'DIR' holds a symbolic link named ..."), or nothing.
std::optional<FileProblem> LinkAmong(const std::string& folder, const std::vector<std::string>& names);

// Checks the folder o.outDir for the run `now`, whose tasks are `tasks` (set
// and replicate, in order) and whose names are `names`: a symbolic link at
// one of them is refused; a journal goes on only when it agrees with the
// run and its files (CheckJournal).
FolderVerdict CheckResultFolder(const RunOptions& o, const RunIdentity& now, const std::vector<CompletedTask>& tasks,
                                const FolderNames& names);

// The results of the run that --force overwrites, removed before the run
// writes: every file of names.own (a folder too, once empty) and the tasks'
// folder. The first problem, or nothing.
std::optional<FileProblem> RemoveOwnNames(const std::string& folder, const FolderNames& names);

// Cuts every one of the run's files back to the length its journal names;
// the journal must have passed CheckJournal (it names exactly these files,
// each at least as long). The first problem, or nothing.
std::optional<FileProblem> CutToJournal(const std::string& folder, const RunJournal& journal,
                                        const JournalledFiles& files);

}  // namespace varokin
