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

#include "run/plan/run_options.h"

namespace varokin {

// The journal's file name in the result folder.
inline constexpr const char* kJournalName = "varokin-journal.json";

// What makes the results of a run: a run goes on from a journal only when
// all of this is the same.
struct JournalRun {
  std::string version;       // of the program
  std::string params;        // the parameter file as named
  std::string paramsSha256;  // its contents
  uint32_t seed = 0;
  std::string engine;         // fast or reference
  std::vector<int32_t> sets;  // the chosen sets; empty: all
  bool oneStream = false;
  int32_t replicates = 1;  // of every set
  std::string ending;
  char source = 'g';
  std::string distributionSha256;  // empty without a distribution file
  bool bodyWeights = false;
  std::string matrixSha256;  // empty without a matrix file
  bool initial = false;
  bool gridFile = false;
  bool tables = true;

  bool operator==(const JournalRun&) const = default;
};

// A task of the run: a set, and its replicate.
struct CompletedTask {
  int32_t set = 0;
  int32_t replicate = 1;

  bool operator==(const CompletedTask&) const = default;
};

struct RunJournal {
  JournalRun run;
  int32_t tasks = 0;                         // the tasks the run has
  bool opened = false;                       // the result files and tables are made, with their headings
  std::vector<CompletedTask> completed;      // in the order they completed
  std::map<std::string, uintmax_t> lengths;  // bytes, by the path below the result folder
  // With one stream: the random stream's seed after the last completed task.
  std::optional<int32_t> streamSeed;

  bool Finished() const { return opened && static_cast<int32_t>(completed.size()) == tasks; }
  bool operator==(const RunJournal&) const = default;
};

// The run the options describe, with the checksums of its input files
// (nothing when one of them cannot be read: its name in problem).
std::optional<JournalRun> JournalRunOf(const RunOptions& options, std::string& problem);

// The journal as JSON text, and back (nothing, with the reason in problem,
// for text that is not a journal of this program).
std::string JournalText(const RunJournal& journal);
std::optional<RunJournal> JournalFromText(const std::string& text, std::string& problem);

// The first thing in which a run about to go on differs from the journal's
// run, in words: "--seed differs (7 in the journal, 8 now)". Nothing when
// they agree.
std::optional<std::string> RunDifference(const JournalRun& journal, const JournalRun& now);

// Writes the journal into folder, replacing the one there whole (see
// ReplaceFileDurably). 0, or the errno of the failure.
int WriteJournal(const std::string& folder, const RunJournal& journal);

// The journal in folder; nothing when there is none (problem empty) or it
// cannot be read (problem says why).
std::optional<RunJournal> ReadJournal(const std::string& folder, std::string& problem);

}  // namespace varokin
