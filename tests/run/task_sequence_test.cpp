// The tasks of a scripted run one after the other in this process: the
// files of the whole run, a task that fails named with its reason, a stop
// asked for before a task, and a one-stream run going on from its journal
// that runs its complete sets again without writing.
#include "run/task_sequence.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "run/plan/run_identity.h"
#include "run/run_opening.h"
#include "run/stop_signals.h"
#include "session/end_sequence.h"
#include "support/journal_in.h"
#include "support/program_run.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

struct Sequence {
  explicit Sequence(const std::string& batch, const std::function<void(RunOptions&)>& change = {}, bool resumed = false)
      : room(batch, [&](RunOptions& o) {
          o.noTables = true;
          if (change) change(o);
        }) {
    style.clock = [] { return 0.0; };
    fs::create_directories(room.Out());
    OpenRun(room.plan, room.state, room.cursor, room.stage, room.files, resumed);
    opening = room.state.settings;
    if (room.options.oneStream) room.state.random.SetSeed(static_cast<int32_t>(*room.options.seed));
    if (!resumed) room.files.HoldBack(false, false);
  }
  RunEnd Run(int32_t done = 0, std::optional<int32_t> resumedSeed = std::nullopt) {
    TaskSequence sequence(room.plan, room.messages, room.state, room.cursor, room.files, room.stage, opening, room.err,
                          style);
    const RunEnd end = sequence.Run(done, resumedSeed);
    CloseAllFiles(room.console.Get(), room.state.files, room.state.inputs);
    return end;
  }

  RunRoom room;
  ProgressStyle style;
  RunSettings opening;
};

// `varokin run` of the room's batch file with the same options: its result
// files.
std::map<std::string, std::string> FilesOfTheCommand(const RunRoom& room, std::vector<std::string> more = {}) {
  std::vector<std::string> arguments{"run", room.options.params, "--seed", "3", "--out", "out", "--no-tables"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return testing::ResultFiles(testing::RunCommandWith(arguments, {}));
}

std::map<std::string, std::string> ResultFilesIn(const RunRoom& room) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(room.Out())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != kJournalName) files[name] = room.OutFile(name);
  }
  return files;
}

TEST(TaskSequence, TheTasksInOrderWriteTheFilesOfTheWholeRun) {
  Sequence s(testing::ExampleBatch());
  const RunEnd end = s.Run();
  EXPECT_EQ(end.status, 0) << s.room.err.str();
  EXPECT_TRUE(ResultFilesIn(s.room) == FilesOfTheCommand(s.room)) << "the files differ from those of varokin run";
  const std::vector<std::string> err = testing::Lines(s.room.err.str());
  ASSERT_EQ(err.size(), 9u);  // each set's name and stream, its grid and its richness
  EXPECT_EQ(err[3].rfind("varokin run: set 2 of 3 (" + s.room.options.params + " line 3), stream seed ", 0), 0u);
  // The richness lines are the run's notes, which a part folder keeps.
  ASSERT_EQ(end.notes.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(err[3 * k + 2], "varokin run: " + end.notes[k]);
}

TEST(TaskSequence, AFailedTaskIsNamedWithItsReason) {
  const std::string batch = testing::ExampleWith(3, [](auto& columns) { columns[0] = "100000"; });
  Sequence s(batch);
  const RunEnd end = s.Run();
  const std::string why =
      "Not enough memory for the cell grid: Areal 100000 with 5050 species rows (Species 30, maxSa 20)";
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.why, why);
  EXPECT_EQ(testing::LastLine(s.room.err.str()),
            "varokin run: set 2 of 3 (" + s.room.options.params + " line 3) failed: " + why +
                "; the result files hold the 1 set before it, complete (the lines of the failed set were removed)\n");
}

TEST(TaskSequence, AStopAskedForEndsTheRunBeforeTheNextTask) {
  Sequence s(testing::ExampleBatch());
  {
    const StopSignals signals;
    std::raise(SIGTERM);
    const RunEnd end = s.Run();
    EXPECT_EQ(end.status, 143);
    EXPECT_EQ(end.why, "stopped by SIGTERM");
  }
  StopSignals::Clear();
  EXPECT_EQ(
      testing::LastLine(s.room.err.str())
          .rfind("varokin run: stopped by SIGTERM; the result files hold the first 0 of 3 sets, complete; to go on: "
                 "varokin run ",
                 0),
      0u);
  EXPECT_EQ(s.room.OutFile("Cellsb.txt"), "");
}

TEST(TaskSequence, OneStreamRunsItsCompleteSetsAgainWithoutWriting) {
  // The whole run in one stream, its journal holding the stream's seed.
  Sequence whole(testing::ExampleBatch(), [](RunOptions& o) { o.oneStream = true; });
  whole.room.files.KeepJournal(*IdentityOfRun(whole.room.options), 3, std::nullopt);
  whole.room.files.Journal()->Begin();
  ASSERT_EQ(whole.Run().status, 0);
  const std::optional<int32_t> seed = testing::JournalIn(whole.room.Out()).value().streamSeed;
  ASSERT_TRUE(seed);
  EXPECT_TRUE(ResultFilesIn(whole.room) == FilesOfTheCommand(whole.room, {"--one-stream"}))
      << "the files differ from those of varokin run --one-stream";

  // Run again as complete: the stream comes to the journal's seed, and
  // nothing is written while it does.
  for (const std::optional<int32_t> journalSeed : {seed, std::optional<int32_t>(*seed + 1)}) {
    Sequence again(
        testing::ExampleBatch(), [](RunOptions& o) { o.oneStream = true; }, true);
    const RunEnd end = again.Run(3, journalSeed);
    EXPECT_EQ(again.room.OutFile("Cellsb.txt"), "");
    if (journalSeed == seed) {
      EXPECT_EQ(end.status, 0) << again.room.err.str();
      continue;
    }
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(testing::LastLine(again.room.err.str()),
              "varokin run: the 3 complete sets, run again, did not bring the random stream to the state the journal "
              "holds; the result files were left as they were\n");
  }
}

}  // namespace
}  // namespace varokin
