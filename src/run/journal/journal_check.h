// A journal read back from the result folder, checked before the run goes
// on from it and before any file changes: a journal is a file on the disk
// like any other, so nothing it says is trusted until the run's own names,
// the files' sizes and lines, and its tasks agree with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/journal/run_journal.h"

namespace varokin {

// What the run going on knows about the files its journal must describe.
struct JournalledFiles {
  // The files the journal names once the run has made them (paths below
  // the folder, made by the program: "Cellsb.txt", "tables/sets.csv").
  std::vector<std::string> names;
  // The sets table among them (one row per completed task), unless the run
  // writes no tables.
  std::optional<std::string> setsTable;
};

// Checks the journal in folder for the run whose tasks are runTasks (set
// and replicate, in order) and whose files are `files`:
// - before the files are made it names no file and no completed task;
// - after, its file names are exactly the run's files, each a regular file
//   at least as long as the length it names, which ends a line;
// - its completed tasks are the run's first, and with the tables the sets
//   table holds exactly those up to its length;
// - it holds the one random stream's state exactly when a one-stream run
//   completed a set.
// The first problem found, or nothing.
std::optional<FileProblem> CheckJournal(const RunJournal& journal, const std::string& folder,
                                        const std::vector<CompletedTask>& runTasks, const JournalledFiles& files);

}  // namespace varokin
