// The result folder before a run writes into it: what a folder holding
// results, a journal to go on from, a complete run or a symbolic link makes
// the run do, what --force removes, and the files cut back to the
// journal's lengths.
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
    names.results = {"Cellsb.txt", "Sampleb.txt", "Gridb.txt", "tables/sets.csv", "tables/species.csv"};
    names.own = {".tasks", "tables"};
    names.own.insert(names.own.end(), names.results.begin(), names.results.end());
    names.own.push_back(kJournalName);
    names.scratch = ".tasks";
    names.journalled.names = {"Cellsb.txt", "Sampleb.txt"};
  }
  // The folder's journal: the run, with `completed` of its three tasks done.
  void Journal(std::vector<CompletedTask> completed, bool opened = true) {
    RunJournal journal;
    journal.run = run;
    journal.tasks = static_cast<int32_t>(tasks.size());
    journal.opened = opened;
    journal.completed = std::move(completed);
    if (opened) {
      for (const std::string& name : names.journalled.names) {
        std::ofstream(dir / name, std::ios::app) << "";
        journal.lengths[name] = fs::file_size(dir / name);
      }
    }
    WriteJournal(options.outDir, journal);
  }
  FolderVerdict Check() const { return CheckResultFolder(options, run, tasks, names); }
  std::string Refusal() const {
    const FolderVerdict verdict = Check();
    return verdict.refused ? verdict.refused->Message() : "";
  }

  testing::TemporaryDirectory dir{"varokin-folder"};
  RunOptions options;
  RunIdentity run;
  std::vector<CompletedTask> tasks{{1, 1}, {2, 1}, {3, 1}};
  FolderNames names;
};

TEST(RunFolder, AFolderWithResultsIsNotWrittenWithoutAsking) {
  Folder empty;
  const FolderVerdict fresh = empty.Check();
  EXPECT_FALSE(fresh.refused || fresh.complete || fresh.resumeFrom);

  Folder full;
  fs::create_directories(full.dir / "tables");
  for (const std::string& file : full.names.results) std::ofstream(full.dir / file) << "x";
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
  journal.lengths = {{"Cellsb.txt", 14}, {"Sampleb.txt", 0}};
  EXPECT_EQ(CutToJournal(f.options.outDir, journal, f.names.journalled), std::nullopt);
  EXPECT_EQ(fs::file_size(f.dir / "Cellsb.txt"), 14u);
  EXPECT_EQ(fs::file_size(f.dir / "Sampleb.txt"), 0u);
}

// Nothing the run writes goes through a symbolic link: a link at any of its
// names (a dangling one too, or the tables' folder) is refused whatever the
// run is asked to do, and what it points at stays as it was.
TEST(RunFolder, ALinkWhereTheRunWritesIsRefused) {
  const testing::TemporaryDirectory outside("varokin-outside");
  std::ofstream(outside / "precious.txt") << "precious";
  fs::create_directories(outside / "folder");
  struct Case {
    std::string name, target;
  };
  for (const Case& c : {Case{"Cellsb.txt", "precious.txt"}, Case{"Gridb.txt", "nowhere.txt"}, Case{"tables", "folder"},
                        Case{kJournalName, "precious.txt"}, Case{".tasks", "folder"}}) {
    for (const auto& mode : {"fresh", "force", "resume"}) {
      Folder f;
      f.options.force = std::string(mode) == "force";
      f.options.resume = std::string(mode) == "resume";
      fs::create_symlink(outside / c.target, f.dir / c.name);
      EXPECT_EQ(f.Refusal(), "--out '" + f.options.outDir + "' holds a symbolic link named " + c.name +
                                 " where the run writes, and a run writes nothing through a link; remove it")
          << c.name << " " << mode;
    }
  }
  // A link in the tables' folder, with the folder itself a folder.
  Folder f;
  fs::create_directories(f.dir / "tables");
  fs::create_symlink(outside / "precious.txt", f.dir / "tables" / "sets.csv");
  EXPECT_NE(f.Refusal().find("a symbolic link named tables/sets.csv "), std::string::npos) << f.Refusal();
  EXPECT_EQ(fs::file_size(outside / "precious.txt"), 8u);
  EXPECT_TRUE(fs::is_empty(outside / "folder"));
}

// --force leaves nothing of the run it overwrites, and only that: its own
// names go (a tables' folder once empty, the tasks' folder whole); other
// files stay.
TEST(RunFolder, ForceRemovesTheOwnNamesOfTheRunItOverwrites) {
  Folder f;
  fs::create_directories(f.dir / "tables");
  fs::create_directories(f.dir / ".tasks" / "task-1");
  for (const std::string& name : f.names.results) std::ofstream(f.dir / name) << "old";
  std::ofstream(f.dir / ".tasks" / "task-1" / "Cellsb.txt") << "old";
  std::ofstream(f.dir / "mine.txt") << "the user's";
  f.Journal({});
  EXPECT_EQ(RemoveOwnNames(f.options.outDir, f.names), std::nullopt);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(f.dir.Path()))
    left.push_back(fs::relative(entry.path(), f.dir.Path()).string());
  EXPECT_EQ(left, std::vector<std::string>{"mine.txt"});

  // A tables' folder that holds a file of someone else's stays, with it.
  fs::create_directories(f.dir / "tables");
  std::ofstream(f.dir / "tables" / "sets.csv") << "old";
  std::ofstream(f.dir / "tables" / "notes.txt") << "the user's";
  EXPECT_EQ(RemoveOwnNames(f.options.outDir, f.names), std::nullopt);
  EXPECT_FALSE(fs::exists(f.dir / "tables" / "sets.csv"));
  EXPECT_TRUE(fs::exists(f.dir / "tables" / "notes.txt"));
}

}  // namespace
}  // namespace varokin
