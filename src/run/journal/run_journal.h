// The journal of a scripted run, kept in the result folder: what the run is
// (the input files' checksums, the seed, the engine, the program version and
// every option that changes the results), which tasks are complete, and how
// long every result file and table was when the last of them completed. It
// is replaced whole after every completed task, so that a run stopped in any
// way (even by SIGKILL or a power cut) can go on from the journal: the files
// are cut back to its lengths and the tasks after its last one run.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/plan/run_identity.h"

namespace varokin {

// The journal's file name in the result folder.
inline constexpr const char* kJournalName = "varokin-journal.json";

// A task of the run: a set, and its replicate.
struct CompletedTask {
  int32_t set = 0;
  int32_t replicate = 1;

  bool operator==(const CompletedTask&) const = default;
};

struct RunJournal {
  RunIdentity run;
  int32_t tasks = 0;                         // the tasks the run has
  bool opened = false;                       // the result files and tables are made, with their headings
  std::vector<CompletedTask> completed;      // in the order they completed
  std::map<std::string, uintmax_t> lengths;  // bytes, by the path below the result folder
  // With one stream: the random stream's seed after the last completed task.
  std::optional<int32_t> streamSeed;

  bool Finished() const { return opened && static_cast<int32_t>(completed.size()) == tasks; }
  bool operator==(const RunJournal&) const = default;
};

// The journal as JSON text, and back (a FileProblem saying why for text that
// is not a journal of this program: "it is not a journal this program
// writes").
std::string JournalText(const RunJournal& journal);
Checked<RunJournal> JournalFromText(const std::string& text);

// Writes the journal into folder, replacing the one there whole (see
// ReplaceFileDurably); a FileProblem naming the journal when it cannot be
// written.
void WriteJournal(const std::string& folder, const RunJournal& journal);

// The journal in folder, or nothing when there is none; a FileProblem
// saying why it cannot be used ("it cannot be read").
Checked<std::optional<RunJournal>> ReadJournal(const std::string& folder);

}  // namespace varokin
