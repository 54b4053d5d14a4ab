// A task's part folder as cluster jobs use it again and again: a complete
// part of the same task is kept (a resubmitted job changes nothing), a part
// begun before runs again, a part of another run or task and the results of
// another run are refused without --force, a folder in use is refused, and
// the old part.json goes before the task starts again. Every refusal is one
// line, exit status 2, and leaves the folder as it was. A range of tasks
// writes one part per task, and the same command completes what a stop left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/command_line.h"
#include "io/folder_lock.h"
#include "support/program_run.h"
#include "support/run_scenarios.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

// Commands run one after the other in one working directory.
class Bench {
 public:
  Bench() : previous_(fs::current_path()) {
    fs::current_path(dir_.Path());
    std::ofstream("b.txt") << testing::ExampleBatch();
  }
  ~Bench() { fs::current_path(previous_); }

  testing::CommandRun Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"varokin"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    testing::CommandRun run;
    run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // The task's run into its part folder `out`, with more options.
  testing::CommandRun Task(const std::string& task, const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"run", "b.txt",  "--seed", "5",     "--replicates",
                                       "2",   "--task", task,     "--out", out};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Run(arguments);
  }
  // Every file below a folder with its contents.
  static std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      std::stringstream text;
      text << file.rdbuf();
      files[fs::relative(entry.path(), folder).string()] = text.str();
    }
    return files;
  }

 private:
  testing::TemporaryDirectory dir_{"varokin-task-parts"};
  fs::path previous_;
};

TEST(TaskParts, AResubmittedCompletePartIsKeptAndAPartBegunRunsAgain) {
  Bench bench;
  ASSERT_EQ(bench.Task("3", "part").status, 0);
  const std::map<std::string, std::string> complete = Bench::Files("part");
  EXPECT_EQ(complete.count("part.json"), 1u);
  EXPECT_EQ(complete.count("tables/datapackage.json"), 0u) << "a part holds no copy of the data package";
  EXPECT_EQ(complete.count("varokin-journal.json"), 1u) << "a task keeps the journal of its part";

  const testing::CommandRun again = bench.Task("3", "part");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(testing::LastLine(again.err),
            "varokin run: task 3 is complete in --out 'part' (part.json names every file as it is); nothing was "
            "changed\n");
  EXPECT_EQ(Bench::Files("part"), complete);

  // A file changed after the task completed: the part runs again, to the
  // same files.
  std::ofstream("part/Cellsb.txt", std::ios::app) << "a line more\n";
  const testing::CommandRun redone = bench.Task("3", "part");
  EXPECT_EQ(redone.status, 0) << redone.err;
  EXPECT_NE(redone.err.find("varokin run: the part in --out 'part' is not complete (part/Cellsb.txt holds "),
            std::string::npos)
      << redone.err;
  EXPECT_EQ(Bench::Files("part"), complete);

  // Begun and stopped before its part.json: the journal of this task tells
  // the folder apart from another run's, and the task runs again.
  fs::remove("part/part.json");
  const testing::CommandRun begun = bench.Task("3", "part");
  EXPECT_EQ(begun.status, 0) << begun.err;
  EXPECT_EQ(Bench::Files("part"), complete);
}

TEST(TaskParts, WhatATaskMayNotOverwriteIsRefusedInOneLineAndLeftAsItWas) {
  Bench bench;
  ASSERT_EQ(bench.Run({"run", "b.txt", "--seed", "5", "--out", "whole"}).status, 0);
  ASSERT_EQ(bench.Task("3", "part").status, 0);
  struct Case {
    std::string what, task, out;
    std::vector<std::string> more;
    std::string message;
  };
  for (const Case& c : {
           Case{"a task into the folder of a whole run",
                "1",
                "whole",
                {},
                "--out 'whole' holds the results of another run: --replicates differs (1 in the journal, 2 now); give "
                "the run's own files and options, or --force to overwrite them"},
           Case{"another task into a complete part",
                "4",
                "part",
                {},
                "--out 'part' holds the part of another run or task (part.json: it holds task 3 of 6, not task 4 of "
                "6); give the run's own options, or --force to overwrite it (no set was run)"},
           Case{"the same task of another seed",
                "3",
                "part",
                {"--engine", "reference"},
                "--out 'part' holds the part of another run or task (part.json: the engine is fast there, reference "
                "now); give the run's own options, or --force to overwrite it (no set was run)"},
       }) {
    const std::map<std::string, std::string> before = Bench::Files(c.out);
    const testing::CommandRun run = bench.Task(c.task, c.out, c.more);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(testing::LastLine(run.err), "varokin run: " + c.message + "\n") << c.what;
    EXPECT_EQ(Bench::Files(c.out), before) << c.what;
  }
  // With --force the task overwrites them.
  EXPECT_EQ(bench.Task("4", "part", {"--force"}).status, 0);
  EXPECT_NE(Bench::Files("part").at("part.json").find("\"task\": 4"), std::string::npos);
}

TEST(TaskParts, AFolderInUseIsRefusedAndTheOldPartJsonGoesFirst) {
  Bench bench;
  ASSERT_EQ(bench.Task("2", "part").status, 0);
  const std::map<std::string, std::string> before = Bench::Files("part");
  {
    // Another run writing the folder (a second job of the same task).
    FolderLock other;
    ASSERT_TRUE(other.Take("part"));
    const testing::CommandRun run = bench.Task("2", "part", {"--force"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(testing::LastLine(run.err), "varokin run: --out 'part' is in use by another run (no set was run)\n");
    EXPECT_EQ(Bench::Files("part"), before);
  }
  // A task run again that fails leaves no part.json behind: merge cannot
  // take the old part for the new run.
  std::ofstream("b.txt", std::ios::trunc) << testing::ExampleWith(3, [](auto& columns) { columns[8] = "1.0e30"; });
  const testing::CommandRun failed = bench.Task("3", "part", {"--force"});
  EXPECT_EQ(failed.status, 1) << failed.err;
  EXPECT_FALSE(fs::exists("part/part.json"));
}

TEST(TaskParts, ARangeWritesOnePartPerTaskAndTheSameCommandCompletesIt) {
  Bench bench;
  const testing::CommandRun range = bench.Task("2-4", "parts", {"--jobs", "2"});
  ASSERT_EQ(range.status, 0) << range.err;
  EXPECT_EQ(range.out, "parts/task-2\nparts/task-3\nparts/task-4\n");
  ASSERT_EQ(bench.Task("1", "parts/task-1").status, 0);
  ASSERT_EQ(bench.Task("5-6", "parts").status, 0);
  fs::remove("parts/task-5/part.json");  // stopped before it completed
  std::map<std::string, std::string> four = Bench::Files("parts/task-4");
  const testing::CommandRun again = bench.Task("3-6", "parts");
  EXPECT_EQ(again.status, 0) << again.err;
  std::map<std::string, std::string> fourAfter = Bench::Files("parts/task-4");
  // Only the log of the attempts grows.
  EXPECT_TRUE(fourAfter.at("log.txt").starts_with(four.at("log.txt")));
  EXPECT_NE(fourAfter.at("log.txt").find("task 4 is complete in --out 'parts/task-4'"), std::string::npos);
  four.erase("log.txt");
  fourAfter.erase("log.txt");
  EXPECT_TRUE(fourAfter == four) << "a complete part is kept";
  std::vector<std::string> merge{"merge"};
  for (int task = 6; task >= 1; --task) merge.push_back("parts/task-" + std::to_string(task));
  merge.insert(merge.end(), {"--out", "merged"});
  const testing::CommandRun merged = bench.Run(merge);
  ASSERT_EQ(merged.status, 0) << merged.err;
  ASSERT_EQ(bench.Run({"run", "b.txt", "--seed", "5", "--replicates", "2", "--out", "one"}).status, 0);
  std::map<std::string, std::string> one = Bench::Files("one");
  one.erase("varokin-journal.json");
  const std::map<std::string, std::string> joined = Bench::Files("merged");
  EXPECT_TRUE(joined == one) << joined.size() << " files merged, " << one.size() << " of the run";
}

}  // namespace
}  // namespace varokin
