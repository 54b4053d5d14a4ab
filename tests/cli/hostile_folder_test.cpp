// What a run reads back from its result folder is checked before it is
// trusted, and nothing it writes leaves the folder: hostile journals, links
// planted where a run, a report or a merge writes, the results of an
// overwritten run, a standard output closed early. Each refusal is one line
// with exit status 2, and nothing outside the folder (nor, for a journal,
// inside it) changes: not a byte, not a time of change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "run/journal/run_journal.h"
#include "support/file_contents.h"
#include "support/folder_snapshot.h"
#include "support/journal_in.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::FolderSnapshot;
using testing::Snapshot;

struct Outcome {
  int status;
  std::string out, err;
};

using testing::FileContents;

class HostileFolder : public ::testing::Test {
 protected:
  HostileFolder() : batch_((directory_ / "p.csv").string()) {
    fs::copy_file(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv", batch_);
    fs::create_directories(directory_ / "outside" / "folder");
    std::ofstream(directory_ / "outside" / "precious.txt") << "precious\n";
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  // varokin ARGUMENTS, in this process.
  static Outcome Command(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"varokin"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
  }
  // varokin run p.csv --out OUT --seed 3, then more.
  Outcome Run(const std::string& out, std::vector<std::string> more = {}) const {
    std::vector<std::string> arguments{"run", batch_, "--out", Path(out), "--seed", "3"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Command(arguments);
  }
  // A run stopped by a write failure after its first set or two, in "stopped".
  void MakeStoppedRun() {
    ASSERT_EQ(Run("whole").status, 0);
    size_t largest = 0;
    for (const auto& [name, state] : Snapshot(Path("whole"))) {
      if (name != kJournalName) largest = std::max(largest, state.contents.size());
    }
    const auto [status, err] = testing::RunWithFileSizeLimit(
        directory_.Path(), {"run", batch_, "--out", Path("stopped"), "--seed", "3"}, largest - 1);
    ASSERT_EQ(status, 1) << err;
    stopped_ = testing::JournalIn(Path("stopped")).value();
    ASSERT_FALSE(stopped_.completed.empty());
    ASSERT_LT(stopped_.completed.size(), 3u);
  }
  // Everything outside the result folder out (the outside folder, p.csv, ...).
  FolderSnapshot Outside(const std::string& out) const {
    FolderSnapshot all = Snapshot(directory_.Path());
    std::erase_if(all,
                  [&out](const auto& entry) { return entry.first == out || entry.first.rfind(out + "/", 0) == 0; });
    return all;
  }

  const testing::TemporaryDirectory directory_{"varokin-hostile"};
  const std::string batch_;
  RunJournal stopped_;
};

// Each journal is the stopped run's with one thing changed; --resume refuses
// it with one line, and no file changes, in the folder or outside it.
TEST_F(HostileFolder, AJournalIsCheckedBeforeAnyFileChanges) {
  MakeStoppedRun();
  const std::string cells = Path("case/Cellsp.txt");
  const std::string sets = Path("case/tables/sets.csv");
  const std::string journalPath = Path("case/" + std::string(kJournalName));
  const size_t done = stopped_.completed.size();
  const uintmax_t cellsLength = stopped_.lengths.at("Cellsp.txt");
  const std::string cellsText = FileContents(Path("stopped/Cellsp.txt"));
  // A length within Cellsp.txt that does not end a line.
  uintmax_t inside = cellsLength - 1;
  while (cellsText[inside - 1] == '\n') --inside;
  const std::string unusable = "cannot resume: the journal " + journalPath + " is unusable: ";
  const std::string again = "; start again with --force";
  struct Case {
    std::string what;
    std::function<void(Json&)> edit;
    std::string message;
  };
  for (const Case& c : {
           Case{"a file outside the folder", [](Json& j) { j["lengths"]["../outside/precious.txt"] = 3; },
                "cannot resume: the journal names a file '../outside/precious.txt' that is not one of the run's "
                "files" +
                    again},
           Case{"an absolute path", [&](Json& j) { j["lengths"][Path("outside/precious.txt")] = 3; },
                "cannot resume: the journal names a file '" + Path("outside/precious.txt") +
                    "' that is not one of the run's files" + again},
           Case{"a length of 1e30", [](Json& j) { j["lengths"]["Analysisp.txt"] = 1e30; },
                unusable +
                    "the length of 'Analysisp.txt' is not a whole number from 0 to 9223372036854775807 "
                    "(1e+30)" +
                    again},
           Case{"a negative length", [](Json& j) { j["lengths"]["Analysisp.txt"] = -1; },
                unusable + "the length of 'Analysisp.txt' is not a whole number from 0 to 9223372036854775807 (-1)" +
                    again},
           Case{"a length beyond the file", [&](Json& j) { j["lengths"]["Cellsp.txt"] = cellsText.size() + 1; },
                "cannot resume: the file " + cells + " holds " + std::to_string(cellsText.size()) +
                    " bytes, fewer than the " + std::to_string(cellsText.size() + 1) + " the journal names" + again},
           Case{"a length inside a line", [&](Json& j) { j["lengths"]["Cellsp.txt"] = inside; },
                "cannot resume: the journal cuts the file " + cells + " at byte " + std::to_string(inside) +
                    ", inside a line" + again},
           Case{"an entry taken out of the lengths", [](Json& j) { j["lengths"].erase("tables/species.csv"); },
                "cannot resume: the journal names no length for the run's file " + Path("case/tables/species.csv") +
                    again},
           Case{"an extra completed set",
                [&](Json& j) {
                  j["completed"].push_back({{"set", done + 1}, {"replicate", 1}});
                },
                "cannot resume: the journal names " + std::to_string(done + 1) + " completed sets, but " + sets +
                    " holds " + std::to_string(done) + " up to the length the journal names" + again},
           Case{"a completed set that is not the first", [](Json& j) { j["completed"][0]["set"] = 3; },
                "cannot resume: the journal's completed sets are not the run's first sets" + again},
           Case{"a completed set 0", [](Json& j) { j["completed"][0]["set"] = 0; },
                unusable + "completed task 1's set is not a whole number from 1 to 2147483647 (0)" + again},
           Case{"more completed sets than the run has",
                [](Json& j) {
                  for (int set = 0; set < 3; ++set) j["completed"].push_back({{"set", 1}, {"replicate", 1}});
                },
                unusable + "it names more completed tasks than the run has" + again},
           Case{"a stream's state in a run of a stream per set", [](Json& j) { j["stream_seed"] = 5; },
                "cannot resume: the journal holds a state of one random stream that the run does not have" + again},
           Case{"lengths before the files were made", [](Json& j) { j["opened"] = false; },
                "cannot resume: the journal names completed sets or file lengths before the run's files were made" +
                    again},
           Case{"a count of tasks of another run", [](Json& j) { j["tasks"] = 99; },
                "cannot resume the run in --out '" + Path("case") +
                    "': its journal counts 99 sets, the run now has 3; start again with --force"},
       }) {
    fs::remove_all(Path("case"));
    fs::copy(Path("stopped"), Path("case"), fs::copy_options::recursive);
    Json journal = Json::parse(FileContents(journalPath));
    c.edit(journal);
    std::ofstream(journalPath, std::ios::trunc) << journal.dump(2);
    const FolderSnapshot before = Snapshot(directory_.Path());
    const Outcome outcome = Run("case", {"--resume"});
    EXPECT_EQ(outcome.status, 2) << c.what;
    // The table's warnings about its values come first.
    std::string err = outcome.err;
    while (err.rfind("warning: ", 0) == 0) err.erase(0, err.find('\n') + 1);
    EXPECT_EQ(err, "varokin run: random seed 3\nvarokin run: " + c.message + "\n") << c.what;
    EXPECT_EQ(outcome.out, "") << c.what;
    EXPECT_EQ(Snapshot(directory_.Path()), before) << c.what;
  }
  // The journal as it was goes on, to the files of the run that never stopped.
  fs::remove_all(Path("case"));
  fs::copy(Path("stopped"), Path("case"), fs::copy_options::recursive);
  ASSERT_EQ(Run("case", {"--resume"}).status, 0);
  EXPECT_EQ(Snapshot(Path("case")).size(), Snapshot(Path("whole")).size());
  for (const auto& [name, state] : Snapshot(Path("whole"))) {
    if (state.kind == 'f') {
      EXPECT_EQ(FileContents(Path("case/" + name)), state.contents) << name;
    }
  }
}

// A link where a run writes (at a result file, the tables' folder or a file
// in it, a temporary file, the tasks' folder; pointing at a file, a folder
// or nothing) is refused before anything is written, on every route of a
// run; what the link points at stays as it was, and nothing is made there.
TEST_F(HostileFolder, ALinkWhereARunWritesIsRefusedOnEveryRoute) {
  MakeStoppedRun();
  struct Plant {
    std::string name, target;
  };
  const std::vector<Plant> plants{
      {"Analysisp.txt", "outside/precious.txt"},
      {"Cellsp.txt", "outside/absent.txt"},
      {"Gridp.txt", "outside/precious.txt"},
      {"tables", "outside/folder"},
      {"tables/sets.csv", "outside/precious.txt"},
      {"varokin-journal.json.new", "outside/precious.txt"},
      {"report.html.new", "outside/precious.txt"},
      {".varokin-tasks", "outside/folder"},
      {"tables/datapackage.json", "outside/absent.txt"},
  };
  const std::vector<std::vector<std::string>> routes{
      {}, {"--force"}, {"--jobs", "2"}, {"--report"}, {"--task", "2"}, {"--resume"}, {"--no-tables"}};
  for (const Plant& plant : plants) {
    for (const std::vector<std::string>& route : routes) {
      const std::string what = plant.name + " with " + (route.empty() ? "no option" : route.front());
      fs::remove_all(Path("case"));
      if (!route.empty() && route.front() == "--resume") {
        fs::copy(Path("stopped"), Path("case"), fs::copy_options::recursive);
        fs::remove_all(Path("case/" + plant.name));
      }
      fs::create_directories(fs::path(Path("case/" + plant.name)).parent_path());
      fs::create_symlink(Path(plant.target), Path("case/" + plant.name));
      const FolderSnapshot outside = Outside("case");
      const Outcome outcome = Run("case", route);
      EXPECT_EQ(outcome.status, 2) << what;
      EXPECT_EQ(testing::LastLine(outcome.err), "varokin run: --out '" + Path("case") +
                                                    "' holds a symbolic link named " + plant.name +
                                                    " where the run writes, and a run writes nothing through a link; "
                                                    "remove it\n")
          << what << "\n"
          << outcome.err;
      EXPECT_EQ(Outside("case"), outside) << what;
      EXPECT_TRUE(fs::is_symlink(Path("case/" + plant.name))) << what;
    }
  }
}

// `report` and `merge` write nothing through a link either.
TEST_F(HostileFolder, ALinkWhereAReportOrAMergeWritesIsRefused) {
  ASSERT_EQ(Run("done").status, 0);
  for (const char* name : {"report.html", "report.html.new"}) {
    fs::create_symlink(Path("outside/precious.txt"), Path("done/" + std::string(name)));
    const FolderSnapshot outside = Outside("done");
    const Outcome outcome = Command({"report", Path("done")});
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.err, "varokin report: " + Path("done/" + std::string(name)) +
                               " is a symbolic link, and the report writes nothing through a link; remove it\n");
    EXPECT_EQ(Outside("done"), outside) << name;
    fs::remove(Path("done/" + std::string(name)));
  }

  std::vector<std::string> merge{"merge"};
  for (int task = 1; task <= 3; ++task) {
    const std::string part = "parts/" + std::to_string(task);
    ASSERT_EQ(Run(part, {"--task", std::to_string(task)}).status, 0);
    merge.push_back(Path(part));
  }
  merge.insert(merge.end(), {"--out", Path("merged")});
  for (const auto& [name, target] : {std::pair{"Cellsp.txt", "outside/precious.txt"},
                                     {"Samplep.txt", "outside/absent.txt"},
                                     {"tables", "outside/folder"}}) {
    fs::remove_all(Path("merged"));
    fs::create_directories(Path("merged"));
    fs::create_symlink(Path(target), Path("merged/" + std::string(name)));
    const FolderSnapshot outside = Outside("merged");
    const Outcome outcome = Command(merge);
    EXPECT_EQ(outcome.status, 2) << name;
    EXPECT_EQ(outcome.err, "varokin merge: --out '" + Path("merged") + "' holds a symbolic link named " + name +
                               " where the merge writes, and a merge writes nothing through a link; remove it\n");
    EXPECT_EQ(Outside("merged"), outside) << name;
  }
}

// --force leaves nothing of the run it overwrites to pass for its own: no
// tables after --no-tables, no Grid file without --grid-file, no report,
// no tasks' folder; a file of someone else's stays. Without --force, the
// tables and the report are results too.
TEST_F(HostileFolder, ForceLeavesNoResultsOfTheRunItOverwrites) {
  ASSERT_EQ(Run("out", {"--grid-file", "--report"}).status, 0);
  fs::create_directories(Path("out/.varokin-tasks/task-2"));
  std::ofstream(Path("out/.varokin-tasks/task-2/Cellsp.txt")) << "a stopped task's lines\n";
  std::ofstream(Path("out/notes.txt")) << "the user's\n";
  const Outcome refused = Run("out", {"--no-tables"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(testing::LastLine(refused.err),
            "varokin run: --out '" + Path("out") +
                "' already holds the results of a run (varokin-journal.json, Distributionp.txt, Gridp.txt and 24 "
                "more); add --resume to go on with that run, or --force to overwrite them\n");
  fs::create_directories(Path("only-tables"));
  fs::copy(Path("out/tables"), Path("only-tables/tables"), fs::copy_options::recursive);
  EXPECT_EQ(Run("only-tables", {"--no-tables"}).status, 2) << "a folder of tables alone holds results";

  ASSERT_EQ(Run("out", {"--no-tables", "--force"}).status, 0);
  ASSERT_EQ(Run("fresh", {"--no-tables"}).status, 0);
  FolderSnapshot expected = Snapshot(Path("fresh"));
  expected["notes.txt"] = testing::EntryState{'f', "the user's\n", 0};
  FolderSnapshot left = Snapshot(Path("out"));
  ASSERT_EQ(left.size(), expected.size());
  for (const auto& [name, state] : expected) {
    ASSERT_TRUE(left.count(name)) << name;
    EXPECT_EQ(left.at(name).contents, state.contents) << name;
  }
  const Outcome report = Command({"report", Path("out")});
  EXPECT_EQ(report.status, 2);
  EXPECT_EQ(report.err, "varokin report: " + Path("out/tables") +
                            ": no tables folder (a run writes one unless --no-tables is given)\n");
}

// A run whose standard output is closed before it ends (`| head`) runs every
// set and ends with status 0: the names it writes last are lost, not the run.
TEST_F(HostileFolder, AClosedStandardOutputEndsNothingThatHasFinished) {
  std::cout.flush();
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);
  const std::string out = Path("out");
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    std::ofstream err(Path("err.txt"));
    const std::vector<const char*> argv{"varokin", "run", batch_.c_str(), "--out", out.c_str(), "--seed", "3"};
    std::istringstream in;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, std::cout, err);
    std::cout.flush();
    _exit(status);
  }
  close(pipeEnds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << FileContents(Path("err.txt"));
  EXPECT_TRUE(testing::JournalIn(out).value().Finished());
}

}  // namespace
}  // namespace varokin
