// Keeps a scripted run's journal up to date: written before the result files
// are made, again once they are made with their headings, and again after
// every completed task, each time after the result files and tables are on
// the disk, so that the lengths it names are there whatever stops the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/journal/run_journal.h"

namespace varokin {

// A journal that cannot be written, or a result file that cannot be forced
// to the disk, is a FileProblem naming it.
class JournalKeeper {
 public:
  // A run into folder; resumed: the journal it goes on from.
  JournalKeeper(std::string folder, RunIdentity run, int32_t tasks, std::optional<RunJournal> resumed);

  // Before anything is written: nothing complete (a run going on keeps the
  // journal it goes on from).
  void Begin();
  // The result files and tables (paths below the folder) are made, with
  // their headings.
  void Opened(const std::vector<std::string>& files);
  // A task completed, its results flushed into files; streamSeed: the one
  // random stream's seed after it.
  void TaskCompleted(CompletedTask task, const std::vector<std::string>& files, std::optional<int32_t> streamSeed);
  // The run ended having completed every task.
  bool Finished() const { return journal_.Finished(); }
  const RunJournal& Journal() const { return journal_; }

 private:
  // Every file's length, each forced to the disk, then the journal replaced.
  void Record(const std::vector<std::string>& files);
  void Write();

  std::string folder_;
  RunJournal journal_;
  // The lengths in the journal are of files this run forced to the disk (not
  // those of the journal it goes on from, written by another process).
  bool synced_ = false;
};

}  // namespace varokin
