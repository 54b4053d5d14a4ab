// The result folder before a run writes into it: what a folder holding
// results, a journal to go on from or a complete run makes the run do, and
// the files cut back to the journal's lengths.
#include "run/journal/run_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    options.params = "b.txt";
    options.outDir = dir.Path().string();
    run.paramsSha256 = std::string(64, 'a');
    run.seed = 3;
  }
  // The folder's journal: the run, with `completed` of its three tasks done.
  void Journal(std::vector<CompletedTask> completed, bool opened = true) {
    RunJournal journal;
    journal.run = run;
    journal.tasks = static_cast<int32_t>(tasks.size());
    journal.opened = opened;
    journal.completed = std::move(completed);
    WriteJournal(options.outDir, journal);
  }
  FolderVerdict Check() const { return CheckResultFolder(options, run, tasks, files); }
  std::string Refusal() const {
    const FolderVerdict verdict = Check();
    return verdict.refused ? verdict.refused->Message() : "";
  }

  testing::TemporaryDirectory dir{"varokin-folder"};
  RunOptions options;
  RunIdentity run;
  std::vector<CompletedTask> tasks{{1, 1}, {2, 1}, {3, 1}};
  std::vector<std::string> files{"Cellsb.txt", "Sampleb.txt", "Gridb.txt", "tables/sets.csv", "tables/species.csv"};
};

TEST(RunFolder, AFolderWithResultsIsNotWrittenWithoutAsking) {
  Folder empty;
  const FolderVerdict fresh = empty.Check();
  EXPECT_FALSE(fresh.refused || fresh.complete || fresh.resumeFrom);

  Folder full;
  fs::create_directories(full.dir / "tables");
  for (const std::string& file : full.files) std::ofstream(full.dir / file) << "x";
  std::ofstream(full.dir / "other.txt") << "not a result";
  const std::string out = "--out '" + full.options.outDir + "'";
  EXPECT_EQ(full.Refusal(), out +
                                " already holds the results of a run (Cellsb.txt, Sampleb.txt, Gridb.txt and 2 more); "
                                "add --resume to go on with that run, or --force to overwrite them");
  full.Journal({});
  EXPECT_EQ(full.Refusal(), out + " already holds the results of a run (" + kJournalName +
                                ", Cellsb.txt, Sampleb.txt and 3 more); add --resume to go on with that run, or "
                                "--force to overwrite them");
  full.options.force = true;
  EXPECT_EQ(full.Refusal(), "");
}

TEST(RunFolder, ARunGoesOnOnlyFromAJournalOfItself) {
  Folder f;
  f.options.resume = true;
  const std::string out = "--out '" + f.options.outDir + "'";
  EXPECT_EQ(f.Refusal(), "cannot resume: " + out + " holds no journal of a run (" + kJournalName +
                             "); leave out --resume to start the run");
  std::ofstream(f.dir / kJournalName) << "{";
  EXPECT_EQ(f.Refusal(), "cannot resume: the journal " + (f.dir / kJournalName).string() +
                             " is unusable: it is not a complete journal of this program; start again with --force");

  f.Journal({{1, 1}});
  const FolderVerdict goesOn = f.Check();
  ASSERT_TRUE(goesOn.resumeFrom);
  EXPECT_EQ(goesOn.resumeFrom->completed, (std::vector<CompletedTask>{{1, 1}}));

  f.Journal({{2, 1}});
  EXPECT_EQ(f.Refusal(),
            "cannot resume: the journal's completed sets are not the run's first sets; start again with --force");
  f.Journal({{1, 1}, {2, 1}, {3, 1}});
  const FolderVerdict complete = f.Check();
  EXPECT_EQ(complete.complete, "the run in " + out + " is already complete (3 sets); nothing was changed");
  EXPECT_FALSE(complete.refused);
  // A sweep counts its tasks as tasks.
  f.options.replicates = 2;
  EXPECT_EQ(f.Check().complete, "the run in " + out + " is already complete (3 tasks); nothing was changed");
  f.options.replicates = 1;

  f.Journal({});
  f.tasks.pop_back();
  EXPECT_EQ(f.Refusal(), "cannot resume the run in " + out +
                             ": its journal counts 3 sets, the run now has 2; start again with --force");
  f.run.seed = 4;
  EXPECT_EQ(f.Refusal(), "cannot resume the run in " + out +
                             ": --seed differs (3 in the journal, 4 now); give the run's own files and options, or "
                             "start again with --force");
}

TEST(RunFolder, TheFilesAreCutBackToTheJournal) {
  Folder f;
  std::ofstream(f.dir / "Cellsb.txt") << "heading\nset 1\nhalf of set 2";
  std::ofstream(f.dir / "Sampleb.txt") << "begun by set 2";
  RunJournal journal;
  journal.lengths = {{"Cellsb.txt", 14}};
  EXPECT_EQ(CutToJournal(f.options.outDir, journal, f.files), std::nullopt);
  EXPECT_EQ(fs::file_size(f.dir / "Cellsb.txt"), 14u);
  EXPECT_FALSE(fs::exists(f.dir / "Sampleb.txt"));

  journal.lengths = {{"Cellsb.txt", 20}};
  const std::string cells = (f.dir / "Cellsb.txt").string();
  EXPECT_EQ(CutToJournal(f.options.outDir, journal, f.files)->Message(),
            "the file " + cells + " holds 14 bytes, fewer than the 20 the journal names");
  journal.lengths = {{"Gridb.txt", 1}};
  EXPECT_EQ(CutToJournal(f.options.outDir, journal, f.files)->Message(),
            "the file " + (f.dir / "Gridb.txt").string() + " that the journal names is missing");
}

}  // namespace
}  // namespace varokin
