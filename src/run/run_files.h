// What a scripted run writes into its result folder: the result files, the
// tables and the journal. After every complete task it notes how long the
// files are, so that a task that stops part-way is cut off them again and
// they hold complete tasks only; and it names them, as the journal, a part
// folder and standard output list them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "results/result_files.h"
#include "results/table_recorder.h"
#include "run/journal/journal_keeper.h"
#include "run/journal/run_folder.h"
#include "run/plan/run_options.h"
#include "run/sweep/part_lines.h"
#include "run/sweep/task_part.h"

namespace varokin {

// The folder below the result folder in which the tasks run at once write
// their parts.
inline constexpr const char* kTasksFolder = ".varokin-tasks";

class RunFiles {
 public:
  // The result files of the run state, made in options.outDir.
  RunFiles(const RunOptions& options, ResultFiles& files);

  // Every name below the result folder that the run may write, cut or
  // remove: its six result files, the tables (written unless --no-tables),
  // the journal, the report and their temporary files, the tasks' folder.
  FolderNames Names() const;
  // The result files open, as paths ("out/CellsA.txt").
  std::vector<std::string> ResultFileNames() const;
  // The result files and tables made so far, as paths below the result
  // folder, as the journal names them.
  std::vector<std::string> JournalFiles() const;
  // The same with their sizes now, as a part folder's part.json names them.
  std::vector<PartFile> PartFiles() const;

  // The tables folder with its header rows and datapackage.json; with
  // keepContents, the tables there are added to.
  void OpenTables(EngineKind engine, bool keepContents);
  // The run's identity, which datapackage.json names as the tables'
  // provenance (before OpenTables).
  void NameRun(const RunIdentity& run) { provenance_ = PartIdentity(run); }
  TableRecorder* Tables() { return tables_ ? &*tables_ : nullptr; }
  // The journal kept while the run writes (none for a part folder).
  void KeepJournal(RunIdentity run, int32_t tasks, std::optional<RunJournal> resumed);
  JournalKeeper* Journal() { return journal_ ? &*journal_ : nullptr; }

  // A run going on from its journal opens its files to add to them; while
  // held back they write nothing.
  void HoldBack(bool hold, bool keepContents);
  // Appends a task's lines from its part to the result files open and the
  // tables. Throws FileProblem when the part lacks one of them.
  void AppendPart(const PartLines& part);
  // The files are complete as they are now (after the opening, or a task).
  void NoteCompleteSizes();
  // A task completed: its lines are on the disk, the journal says so
  // (unless the task only ran again to bring the one stream on), and the
  // files are complete. streamSeed: the one stream's seed after the task.
  void TaskCompleted(CompletedTask task, bool replay, std::optional<int32_t> streamSeed);
  // After a task that stopped part-way: the result files (named as
  // ResultFileNames named them before they closed) and the tables cut back
  // to their complete sizes.
  void CutToCompleteSets(const std::vector<std::string>& names);

 private:
  std::string FileName(const char* stem) const;

  const RunOptions& options_;
  const std::string ending_;  // as the opening answers give it
  ResultFiles& files_;
  std::optional<TableRecorder> tables_;  // unless --no-tables
  Provenance provenance_;
  std::optional<JournalKeeper> journal_;
  std::map<std::string, uintmax_t> completeSizes_;
};

}  // namespace varokin
