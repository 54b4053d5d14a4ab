// One rule for the ending of the result files' names on every route of a
// run: an ending a run takes (a blank, é, '+', '(' and quotes among its
// characters, or a parameter table's stem such as "my params") writes the
// same files with one process, with tasks at once and in parts joined by
// merge; one it does not take (one that would cut a name, a line feed, a
// byte that is not UTF-8, a '/') is refused up front with the same line on
// every route, and nothing is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "run/journal/run_journal.h"
#include "support/folder_snapshot.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

class EndingRoutes : public ::testing::Test {
 protected:
  EndingRoutes() {
    fs::copy_file(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv", Path("my params.csv"));
  }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  static Outcome Command(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"varokin"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
  }
  // run "my params.csv" --out OUT --seed 5, the ending's options, then more.
  Outcome Run(const std::string& out, const std::vector<std::string>& ending,
              const std::vector<std::string>& more = {}) const {
    std::vector<std::string> arguments{"run", Path("my params.csv"), "--out", Path(out), "--seed", "5"};
    arguments.insert(arguments.end(), ending.begin(), ending.end());
    arguments.insert(arguments.end(), more.begin(), more.end());
    return Command(arguments);
  }
  // The files of a folder by their paths below it, but the journal, which a
  // merge does not write.
  std::map<std::string, std::string> Files(const std::string& folder) const {
    std::map<std::string, std::string> files;
    for (const auto& [name, state] : testing::Snapshot(Path(folder))) {
      if (state.kind == 'f' && name != kJournalName) files[name] = state.contents;
    }
    return files;
  }

  const testing::TemporaryDirectory directory_{"varokin-endings"};
};

TEST_F(EndingRoutes, AnEndingARunTakesWritesTheSameFilesOnEveryRoute) {
  struct Case {
    std::vector<std::string> option;
    std::string ending;  // as in the names
  };
  for (const Case& c : {Case{{"--ending", "a é"}, "a é"}, Case{{"--ending", "+(x) 'q'\""}, "+(x) 'q'\""},
                        Case{{"--ending", " lead"}, " lead"}, Case{{}, "my params"},
                        Case{{"--ending", std::string(34, 'e')}, std::string(34, 'e')}}) {
    fs::remove_all(Path("one"));
    fs::remove_all(Path("three"));
    fs::remove_all(Path("parts"));
    fs::remove_all(Path("merged"));
    const Outcome one = Run("one", c.option);
    ASSERT_EQ(one.status, 0) << c.ending << "\n" << one.err;
    const std::map<std::string, std::string> files = Files("one");
    for (const char* stem : {"Distribution", "Cells", "Analysis", "Sample", "Succession"})
      EXPECT_EQ(files.count(stem + c.ending + ".txt"), 1u) << stem << c.ending;
    EXPECT_EQ(files.size(), 5u + 19u) << c.ending;  // the result files; the tables and datapackage.json

    const Outcome three = Run("three", c.option, {"--jobs", "3"});
    EXPECT_EQ(three.status, 0) << c.ending << "\n" << three.err;
    EXPECT_EQ(Files("three"), files) << c.ending << ", --jobs 3";
    EXPECT_EQ(testing::Snapshot(Path("three")).at(kJournalName).contents,
              testing::Snapshot(Path("one")).at(kJournalName).contents)
        << c.ending;

    std::vector<std::string> merge{"merge"};
    for (int task = 1; task <= 3; ++task) {
      const std::string part = "parts/task-" + std::to_string(task);
      const Outcome alone = Run(part, c.option, {"--task", std::to_string(task)});
      ASSERT_EQ(alone.status, 0) << c.ending << ", task " << task << "\n" << alone.err;
      merge.push_back(Path(part));
    }
    merge.insert(merge.end(), {"--out", Path("merged")});
    const Outcome merged = Command(merge);
    EXPECT_EQ(merged.status, 0) << c.ending << "\n" << merged.err;
    EXPECT_EQ(Files("merged"), files) << c.ending << ", --task and merge";
  }
}

TEST_F(EndingRoutes, AnEndingARunDoesNotTakeIsRefusedUpFrontOnEveryRoute) {
  const std::string takes = ": an ending is UTF-8 text of at most 34 bytes without '/', line feeds or NUL bytes";
  const std::string option = "--ending (by default the file stem of PARAMS)";
  struct Case {
    std::string ending, message;
  };
  for (const Case& c : {
           Case{std::string(35, 'e'),
                option + " is 35 bytes long and would cut the result files' names at 50 characters" + takes},
           Case{"two\nlines", option + " holds a line feed" + takes},
           Case{"caf\xE9", option + " is not UTF-8 text from byte 4 on" + takes},
           Case{"../up", "--ending '../up' may not hold a '/': the result files stay in --out"},
       }) {
    for (const std::vector<std::string>& route :
         {std::vector<std::string>{}, std::vector<std::string>{"--jobs", "3"}, std::vector<std::string>{"--task", "2"},
          std::vector<std::string>{"--replicates", "2", "--jobs", "2"}}) {
      const Outcome outcome = Run("out", {"--ending", c.ending}, route);
      EXPECT_EQ(outcome.status, 2) << c.message;
      EXPECT_EQ(outcome.err, "varokin run: " + c.message + "\n");
      EXPECT_EQ(outcome.out, "");
      EXPECT_FALSE(fs::exists(Path("out"))) << c.message;
    }
  }
  // A parameter table whose stem would make the ending.
  fs::copy_file(Path("my params.csv"), Path(std::string(35, 's') + ".csv"));
  const Outcome stem = Command({"run", Path(std::string(35, 's') + ".csv"), "--out", Path("out"), "--seed", "5"});
  EXPECT_EQ(stem.status, 2);
  EXPECT_EQ(stem.err, "varokin run: " + option +
                          " is 35 bytes long and would cut the result files' names at 50 characters" + takes + "\n");
}

}  // namespace
}  // namespace varokin
