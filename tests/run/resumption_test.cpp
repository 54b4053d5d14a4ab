// The result folder made ready for a run that keeps a journal: made and held,
// a folder made only to be refused not left behind, a run going on from its
// journal cut back to it and saying so, and the journal begun.
#include "run/resumption.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run/plan/run_identity.h"
#include "support/journal_in.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

// Drives ReadyResultFolder on a fresh folder, on folders it must refuse and on one with a journal.
// Each test builds a fixture whose room supplies the plan, messages and files, then calls Ready
// for the result or Refusal for the error text. The fixture keeps the folder lock as a member, so
// fixtures that share a folder have to follow one another.
struct Readying {
  explicit Readying(const std::function<void(RunOptions&)>& change = {})
      : room(testing::ExampleBatch(),
             [&](RunOptions& o) {
               o.noTables = true;
               if (change) change(o);
             }),
        run(*IdentityOfRun(room.options)) {}
  Resumption Ready() { return ReadyResultFolder(room.plan, run, room.messages, lock, room.files, room.err); }
  std::string Refusal() {
    try {
      // Only a FileProblem becomes text; another exception leaves the method and fails the test.
      Ready();
    } catch (const FileProblem& problem) {
      return problem.Message();
    }
    return "";
  }

  // Stays ahead of run, which the constructor fills from room.options; members are built in the
  // order of declaration.
  RunRoom room;
  RunIdentity run;
  FolderLock lock;
};

TEST(Resumption, AFreshRunMakesItsFolderAndBeginsItsJournal) {
  Readying r;
  const Resumption fresh = r.Ready();
  EXPECT_FALSE(fresh.journal || fresh.complete);
  EXPECT_EQ(fresh.Done(), 0);
  const std::optional<RunJournal> journal = testing::JournalIn(r.room.Out());
  ASSERT_TRUE(journal);
  EXPECT_FALSE(journal->opened);
  EXPECT_EQ(journal->tasks, 3);
  EXPECT_EQ(journal->run, r.run);
  EXPECT_EQ(r.room.err.str(), "");

  // Another run in the same folder meanwhile.
  Readying other;
  FolderLock held;
  fs::create_directories(other.room.Out());
  // The folder has to exist before it can be held, and this second lock then stands in for the
  // other run.
  ASSERT_TRUE(held.Take(other.room.Out()));
  EXPECT_EQ(other.Refusal(), "--out '" + other.room.Out() + "' is in use by another run (no set was run)");
}

TEST(Resumption, AFolderMadeOnlyToBeRefusedIsNotLeftBehind) {
  Readying r([](RunOptions& o) { o.resume = true; });
  // Searching with rfind at position 0 tests for a prefix, so the rest of the message is left
  // open.
  EXPECT_EQ(r.Refusal().rfind("cannot resume: --out '" + r.room.Out() + "' holds no journal", 0), 0u);
  EXPECT_FALSE(fs::exists(r.room.Out()));

  Readying file;
  std::ofstream(file.room.Out()) << "a file where the folder goes";
  EXPECT_EQ(file.Refusal().rfind("cannot make the result directory --out '" + file.room.Out() + "': ", 0), 0u);
}

TEST(Resumption, ARunGoesOnFromItsJournalCutBackToIt) {
  const testing::TemporaryDirectory shared("varokin-resumed");
  const std::string out = (shared / "out").string();
  const auto into = [&out](bool resume) {
    return [&out, resume](RunOptions& o) {
      o.outDir = out;
      o.resume = resume;
    };
  };
  RunJournal journal;
  {
    // Kept in a block of its own so that the first fixture and its lock are gone before another
    // one readies the same folder.
    Readying first(into(false));
    first.Ready();
    journal = testing::JournalIn(out).value();
  }
  journal.opened = true;
  journal.completed = {{1, 1}};
  // Cellsb.txt counts 6 bytes, the five characters of "set 1" and its line end; whatever follows
  // belongs to an unfinished set and is cut. Sampleb.txt counts 0, so all its text goes.
  journal.lengths = {
      {"Distributionb.txt", 0}, {"Cellsb.txt", 6}, {"Analysisb.txt", 0}, {"Sampleb.txt", 0}, {"Successionb.txt", 0}};
  WriteJournal(out, journal);
  // Each file the journal names must exist, or the run is refused as it is further down.
  for (const auto& [name, length] : journal.lengths) std::ofstream(fs::path(out) / name) << "";
  std::ofstream(fs::path(out) / "Cellsb.txt") << "set 1\nhalf of set 2\n";
  std::ofstream(fs::path(out) / "Sampleb.txt") << "begun by set 2\n";
  {
    Readying again(into(true));
    const Resumption resumed = again.Ready();
    ASSERT_TRUE(resumed.journal);
    EXPECT_EQ(resumed.Done(), 1);
    EXPECT_EQ(again.room.OutFile("Cellsb.txt"), "set 1\n");
    EXPECT_EQ(again.room.OutFile("Sampleb.txt"), "");
    EXPECT_EQ(again.room.err.str(),
              "varokin run: going on with the run in --out '" + out + "': 1 of 3 sets complete\n");
    // Going on cuts the files but leaves the journal as it was.
    EXPECT_EQ(testing::JournalIn(out), journal);
  }
  // A file the journal names has gone.
  fs::remove(fs::path(out) / "Cellsb.txt");
  {
    Readying cut(into(true));
    EXPECT_EQ(cut.Refusal(), "cannot resume: the file " + out +
                                 "/Cellsb.txt that the journal names is missing; start again with --force");
  }
  // Every task complete: nothing to do (once the files agree).
  std::ofstream(fs::path(out) / "Cellsb.txt") << "set 1\n";
  // The pairs are set and replicate; three of them match the three tasks of the example batch.
  journal.completed = {{1, 1}, {2, 1}, {3, 1}};
  WriteJournal(out, journal);
  Readying complete(into(true));
  EXPECT_EQ(complete.Ready().complete,
            "the run in --out '" + out + "' is already complete (3 sets); nothing was changed");
}

}  // namespace
}  // namespace varokin
