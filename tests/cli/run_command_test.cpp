// Scripted runs of whole parameter files: the result files they write
// against the console program's, one set alone against the whole batch, a
// converted table against its batch file, and the exit statuses with their
// one-line messages.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/command_line.h"
#include "run/journal/run_journal.h"
#include "support/journal_in.h"
#include "support/program_run.h"
#include "support/run_scenarios.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

using testing::CommandRun;
using testing::ExampleBatch;
using testing::ExampleWith;
using testing::LastLine;
using testing::Lines;
using testing::ResultFiles;
using testing::RunCommandWith;
using testing::RunScenario;
using testing::RunWithFileSizeLimit;
using testing::Scenario;
using testing::Scenarios;

// The text after the first n lines.
std::string AfterLines(const std::string& text, int n) {
  // Walks to the start of line n + 1 by stepping just past each newline. For "a\nb\nc\n" and n =
  // 2, the position goes from 0 to 2 to 4, which leaves "c\n". The text must hold at least n
  // newlines: a failed find returns npos, and npos + 1 wraps to 0, so the count would begin again
  // at the top. An n of 0 or less returns the whole text.
  size_t at = 0;
  for (int k = 0; k < n; ++k) at = text.find('\n', at) + 1;
  return text.substr(at);
}

// The first n lines.
std::string Headings(const std::string& text, int n) {
  // Takes whatever AfterLines leaves off, so the two pieces joined always give back the text. Both
  // must keep the same idea of where a line ends.
  return text.substr(0, text.size() - AfterLines(text, n).size());
}

// Each scenario goes through the console program as typed answers and through the run command as
// arguments, both with seed 7, and the files must match in name and content. Without --one-stream
// each set would draw from a random stream of its own, as the tests further down rely on.
TEST(ScriptedRun, OneStreamWritesTheConsoleBatchRunsFiles) {
  for (const Scenario& scenario : Scenarios()) {
    const testing::ProgramRun console = testing::RunProgramWith(scenario.answers, scenario.inputs, 7);
    const CommandRun run = RunScenario(scenario, {"--one-stream", "--seed", "7"});
    ASSERT_EQ(run.status, 0) << scenario.what << "\n" << run.err;
    std::map<std::string, std::string> consoleFiles = console.files;
    // The console program's files include the inputs it was given. They are taken out so that only
    // files it wrote are compared with the run's results.
    for (const auto& [name, contents] : scenario.inputs) consoleFiles.erase(name);
    EXPECT_EQ(ResultFiles(run), consoleFiles) << scenario.what;
    // Standard output names the result files written, then the tables.
    std::vector<std::string> names = Lines(run.out);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "out/tables");
    names.pop_back();
    // Dropping four characters removes "out/", so "out/Cellsp.txt" is looked up as "Cellsp.txt".
    // This shows that each printed name is a real result file; the comparison of sizes below
    // catches a file left unnamed.
    for (const std::string& name : names) EXPECT_EQ(consoleFiles.count(name.substr(4)), 1u) << name;
    EXPECT_EQ(names.size(), consoleFiles.size()) << scenario.what;
  }
}

// Each result file of a run starts with the headings of the opening (this
// many lines for the file's stem), then holds one block per set.
int HeadingLines(const std::string& name) {
  // A stem matches only at the start of the name, so "Analysisp.txt" gives 12 whatever the
  // parameter file is called. No stem begins another one, so the map's order cannot change the
  // answer. A change to the headings a run writes needs the same change here.
  for (const auto& [stem, lines] : std::map<std::string, int>{
           {"Distribution", 1}, {"Analysis", 12}, {"Sample", 1}, {"Cells", 0}, {"Succession", 0}, {"Grid", 2}}) {
    if (name.rfind(stem, 0) == 0) return lines;
  }
  // For an unknown name, -1 makes AfterLines return the whole text and Headings an empty one, so
  // such a file is compared as if it had no headings.
  return -1;
}

// Sets run one at a time must add up to the whole run. This holds only while a set's random
// numbers depend on the seed and the set itself, not on the sets run before it, which is why
// --one-stream is absent here.
TEST(ScriptedRun, EachSetAloneWritesItsBlockOfTheWholeRun) {
  for (const Scenario& scenario : Scenarios()) {
    const auto whole = ResultFiles(RunScenario(scenario, {"--seed", "11"}));
    // With few or no result files the loops below would compare little or nothing and still pass,
    // so the number is checked first.
    ASSERT_GE(whole.size(), 5u) << scenario.what;
    std::map<std::string, std::string> blocks;
    // The sets must be taken in ascending order, because their blocks are appended in this order
    // and compared with a file that holds them in the order of the batch.
    for (const char* set : {"1", "2", "3"}) {
      const CommandRun alone = RunScenario(scenario, {"--seed", "11", "--sets", set});
      ASSERT_EQ(alone.status, 0) << scenario.what << "\n" << alone.err;
      for (const auto& [name, contents] : ResultFiles(alone)) {
        const int headings = HeadingLines(name);
        // Every single-set run must repeat the headings of the whole run, whichever set it is. The
        // call to at() throws if a set alone writes a file that the whole run does not.
        EXPECT_EQ(Headings(contents, headings), Headings(whole.at(name), headings))
            << scenario.what << ", " << name << ", set " << set;
        blocks[name] += AfterLines(contents, headings);
      }
    }
    for (const auto& [name, contents] : whole) {
      // A file that no single-set run wrote has an empty entry here, so it fails the comparison if
      // the whole run put any block into it.
      EXPECT_EQ(blocks[name], AfterLines(contents, HeadingLines(name))) << scenario.what << ", " << name;
    }
  }
}

// The shipped table runs; each set is named on standard error with its row,
// label and stream seed, and standard output names the result files.
TEST(ScriptedRun, TheExampleTableRunsWithItsLabels) {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv", std::ios::binary);
  std::stringstream table;
  table << file.rdbuf();
  const CommandRun run =
      RunCommandWith({"run", "params.csv", "--seed", "1", "--out", "out"}, {{"params.csv", table.str()}});
  EXPECT_EQ(run.status, 0) << run.err;
  // The stream seeds are fixed numbers that follow from seed 1. A change in how they are derived
  // changes the results users get from a given seed, and fails here and in the check of sets.csv
  // below.
  EXPECT_NE(run.err.find("varokin run: random seed 1\n"
                         "varokin run: set 1 of 3 (params.csv row 1, label 'rmd-habitat'), stream seed 2817575695\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("varokin run: set 2 of 3 (params.csv row 2, label 'succession'), stream seed 4184443277\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out,
            "out/Distributionparams.txt\nout/Cellsparams.txt\nout/Analysisparams.txt\nout/Sampleparams.txt\n"
            "out/Successionparams.txt\nout/tables\n");
  // The tables carry each set's number, label and stream seed.
  const std::string& sets = run.files.at("out/tables/sets.csv");
  // The leading newline ties the match to the start of a row, so that a set number merely ending
  // in 1 cannot match.
  EXPECT_NE(sets.find("\n1,1,\"rmd-habitat\",2817575695,\"fast\","), std::string::npos) << sets;
  EXPECT_NE(sets.find("\n2,1,\"succession\",4184443277,\"fast\","), std::string::npos) << sets;
}

// The output of convert is fed back in under the batch file's own name, p.txt. Result files are
// named after the parameter file, so another name would make the two maps differ even with equal
// contents. Both ways of drawing random numbers are tried.
TEST(ScriptedRun, AConvertedTableRunsToTheBatchFilesResults) {
  const std::string batch = ExampleBatch();
  const CommandRun converted = RunCommandWith({"convert", "p.txt"}, {{"p.txt", batch}});
  ASSERT_EQ(converted.status, 0);
  for (const bool oneStream : {false, true}) {
    std::vector<std::string> arguments{"run", "p.txt", "--seed", "5", "--out", "out"};
    if (oneStream) arguments.push_back("--one-stream");
    const CommandRun fromBatch = RunCommandWith(arguments, {{"p.txt", batch}});
    const CommandRun fromTable = RunCommandWith(arguments, {{"p.txt", converted.out}});
    ASSERT_EQ(fromBatch.status, 0) << fromBatch.err;
    ASSERT_EQ(fromTable.status, 0) << fromTable.err;
    EXPECT_EQ(ResultFiles(fromTable), ResultFiles(fromBatch)) << "one stream: " << oneStream;
    // Two empty maps would also be equal, so the number of result files is checked as well.
    EXPECT_EQ(ResultFiles(fromTable).size(), 5u);
  }
}

TEST(ScriptedRun, ASetThatStopsEndsTheRunWithTheEarlierSetsKept) {
  struct Case {
    std::string what;
    std::function<void(std::vector<std::string>&)> edit;  // of set 2
    std::string message;
  };
  for (const Case& c : {
           Case{"a species beyond 32 bits of individuals", [](auto& columns) { columns[8] = "1.0e30"; },
                "Number of individuals too large to place"},
       }) {
    const CommandRun run =
        RunCommandWith({"run", "b.txt", "--seed", "3", "--out", "out"}, {{"b.txt", ExampleWith(3, c.edit)}});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(LastLine(run.err), "varokin run: set 2 of 3 (b.txt line 3) failed: " + c.message +
                                     "; the result files hold the 1 set before it, complete (the lines of the "
                                     "failed set were removed)\n")
        << c.what;
    // The expected files come from the unedited batch restricted to set 1. Equality shows that set
    // 1 is complete and that nothing of the failed set 2 remains.
    EXPECT_EQ(ResultFiles(run),
              ResultFiles(RunCommandWith({"run", "b.txt", "--seed", "3", "--sets", "1", "--out", "out"},
                                         {{"b.txt", ExampleBatch()}})))
        << c.what;
  }
}

TEST(ScriptedRun, DistributionFileProblemsStopTheRunBeforeAnySet) {
  struct Case {
    std::string name, contents, message;
  };
  // The assemblage file holds two assemblage lines for three sets, so set 3 is the one that finds
  // none. The text with a zero byte needs its length of 8, since a plain literal would end at that
  // byte. In the last case the values are shares divided by the last one: 0.9 / 1e-12 makes 9e11
  // individuals, above the limit of 2147483647.
  for (const Case& c : {
           Case{"Ass.txt", "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\n1\nend\n4 a b c d geo 25 15 10\n*\n3\n",
                "Ass.txt, set 3: the file has no further assemblage line"},
           Case{"d.txt", "*\nnone\n", "d.txt, set 1: Number of species less than 1; Error while reading data: none"},
           Case{"Ass0.txt", "", "Ass0.txt: the file is empty"},
           Case{"d.txt", std::string("*\n30\n\0\x01\n", 8), "d.txt line 3 holds a zero byte: the file is not text"},
           Case{"d.txt", "values\n30\n20\n",
                "d.txt, set 1: the file ends while the distribution is looked for: its values follow a line beginning "
                "with '*', at most 999 of them, and end at a line that is not a number"},
           Case{"d.txt", "heading\n*\n30\n-3\n5\n",
                "d.txt line 4 (the distribution of set 1): abundance '-3' is not above 0 (each value is a species' "
                "number of individuals, "
                "or its share of them)"},
           Case{"d.txt", "*\n30\n0\n5\n",
                "d.txt line 3 (the distribution of set 1): abundance '0' is not above 0 (each value is a species' "
                "number of individuals, "
                "or its share of them)"},
           Case{"d.txt", "*\n1e30\n5\n",
                "d.txt line 2 (the distribution of set 1): abundance '1e30' makes 1e+30 individuals of one species, "
                "more than the grid "
                "counts of one species (2147483647)"},
           Case{"d.txt", "*\n0.9\n1e-12\n",
                "d.txt line 2 (the distribution of set 1): abundance '0.9' makes 9e+11 individuals of one species, "
                "more than the grid "
                "counts of one species (2147483647) (the values are shares, each divided by the last)"},
       }) {
    const CommandRun run =
        RunCommandWith({"run", "b.txt", "--source", "m", "--distribution", c.name, "--ending", "Ass", "--out", "out"},
                       {{"b.txt", ExampleBatch()}, {c.name, c.contents}});
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(LastLine(run.err), "varokin run: the distribution file " + c.message + " (no set was run)\n");
    EXPECT_TRUE(ResultFiles(run).empty()) << c.name;
  }
}

// Sets whose arrays cannot fit into the machine's memory, or whose dynamics
// would handle more individuals than the program counts, are refused with
// their row before any set runs.
TEST(ScriptedRun, SetsThatCannotRunAreRefusedBeforeAnySet) {
  std::ifstream example(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv");
  std::stringstream text;
  text << example.rdbuf();
  std::string table = text.str();
  // The 21 characters replaced are exactly "limited-dispersal,20,", which raises that row's Areal
  // from 20 to 100000. If the shipped table no longer holds this text, find returns npos and
  // replace throws, so the test cannot go on with an unchanged table.
  table.replace(table.find("limited-dispersal,20,"), 21, "limited-dispersal,100000,");
  struct Case {
    std::string what;
    std::map<std::string, std::string> files;
    std::vector<std::string> more;
    std::string message;
  };
  // A converted table is reported by row and label, a batch file by line, even though both are
  // called p.csv here. In the last case the distribution holds 500 + 300 = 800 individuals, and
  // 1e17 x 800 = 8e19 passes the limit of about 9.2e18; the factor 1e30 passes it with a single
  // individual.
  for (const Case& c : {
           Case{"Areal 100000 in row 3 of a table",
                {{"p.csv", table}},
                {},
                "p.csv row 3, label 'limited-dispersal': not enough memory for the cell grid: Areal 100000 with 5044 "
                "species rows (Species 40, maxSa 4)"},
           Case{"IndFac 1e30",
                {{"p.csv", ExampleWith(3, [](auto& columns) { columns[5] = "1.0e30"; })}},
                {},
                "p.csv line 3: IndFac 1e+30 makes more individuals to handle than the program counts "
                "(9223372036854775807), even for a community of one individual"},
           Case{"IndFac 1e17 with a distribution of 800 individuals",
                {{"p.csv", ExampleWith(3, [](auto& columns) { columns[5] = "1.0e17"; })}, {"d.txt", "*\n500\n300\n"}},
                {"--source", "o", "--distribution", "d.txt"},
                "p.csv line 3: IndFac 1e+17 x the 800 individuals of its distribution makes 8e+19 individuals to "
                "handle, more than the program counts (9223372036854775807)"},
       }) {
    std::vector<std::string> arguments{"run", "p.csv", "--seed", "3", "--out", "out"};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const CommandRun run = RunCommandWith(arguments, c.files);
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_EQ(LastLine(run.err), "varokin run: " + c.message + " (no set was run)\n") << c.what;
    EXPECT_TRUE(ResultFiles(run).empty()) << c.what;
  }
}

// varokin run DIRECTORY/b.txt --seed 3 --out DIRECTORY/OUT, then more, its
// files limited to `limit` bytes: the exit status and standard error.
std::pair<int, std::string> RunBatchWithFileSizeLimit(const testing::TemporaryDirectory& directory,
                                                      const std::string& out, const std::vector<std::string>& more,
                                                      rlim_t limit) {
  // The caller must have written b.txt into the directory first. Paths are given in full, and the
  // extra options come last.
  std::vector<std::string> arguments{"run",   (directory / "b.txt").string(), "--seed", "3",
                                     "--out", (directory / out).string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunWithFileSizeLimit(directory.Path(), arguments, limit);
}

TEST(ScriptedRun, AFullDiskInSetTwoEndsTheRunWithSetOneKept) {
  const testing::TemporaryDirectory directory("varokin-full");
  const std::string batch = (directory / "b.txt").string();
  std::ofstream(batch) << ExampleBatch();
  // The largest result file after set 1, and the files of set 1 alone.
  ASSERT_EQ(RunBatchWithFileSizeLimit(directory, "one", {"--sets", "1", "--no-tables"}, RLIM_INFINITY).first, 0);
  uintmax_t largest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory / "one"))
    largest = std::max(largest, entry.file_size());

  // One byte above the largest file of set 1 lets all of set 1 through, while that file cannot
  // take a further block. If it had 5000 bytes, the limit would be 5001 and set 2 would fail on
  // writing past it.
  const auto [status, err] = RunBatchWithFileSizeLimit(directory, "full", {"--no-tables"}, largest + 1);
  EXPECT_EQ(status, 1);
  // The message is checked in two pieces around the file's name, because which result file reaches
  // the limit first is left open.
  EXPECT_NE(err.find("varokin run: set 2 of 3 (" + batch + " line 3) failed: cannot write to result file " +
                     (directory / "full").string() + "/"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(".txt: File too large; the result files hold the 1 set before it, complete (the lines of the "
                     "failed set were removed)\n"),
            std::string::npos)
      << err;
  for (const auto& entry : std::filesystem::directory_iterator(directory / "one")) {
    // The journal describes the run itself, and a stopped run of three sets differs there from a
    // finished run of one.
    if (entry.path().filename() == kJournalName) continue;
    std::ifstream alone(entry.path()), full(directory / "full" / entry.path().filename());
    std::stringstream aloneText, fullText;
    aloneText << alone.rdbuf();
    fullText << full.rdbuf();
    EXPECT_EQ(fullText.str(), aloneText.str()) << entry.path();
  }
}

// With the tables: whichever file fails first in set 2, result file or
// table, the run ends with status 1 and every result file and table holds
// set 1 as a run of set 1 alone writes it.
TEST(ScriptedRun, AFullDiskInSetTwoCutsTheTablesToSetOne) {
  const testing::TemporaryDirectory directory("varokin-full-tables");
  const std::string batch = (directory / "b.txt").string();
  std::ofstream(batch) << ExampleBatch();
  ASSERT_EQ(RunBatchWithFileSizeLimit(directory, "one", {"--sets", "1"}, RLIM_INFINITY).first, 0);
  uintmax_t largest = 0;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory / "one")) {
    if (!entry.is_regular_file()) continue;
    // datapackage.json names the run: the whole run's names all sets, which
    // takes a few bytes more than set 1's.
    const uintmax_t room = entry.path().filename() == "datapackage.json" ? 64 : 0;
    largest = std::max(largest, entry.file_size() + room);
    ++files;
  }
  EXPECT_EQ(files, 5u + 19u + 1u);  // five result files; eighteen tables and datapackage.json; the journal

  const auto [status, err] = RunBatchWithFileSizeLimit(directory, "full", {}, largest + 1);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("varokin run: set 2 of 3 (" + batch + " line 3) failed: cannot write to "), std::string::npos)
      << err;
  EXPECT_NE(err.find(": File too large; the result files hold the 1 set before it"), std::string::npos) << err;
  // The journal names set 1 as complete, with the lengths the files have.
  const std::optional<RunJournal> journal = testing::JournalIn((directory / "full").string());
  ASSERT_TRUE(journal);
  const std::vector<CompletedTask> setOne{CompletedTask{1, 1}};
  EXPECT_EQ(journal->completed, setOne);
  // With 25 files in the folder, the journal must list 24 lengths. The sizes on disk must then
  // equal them, which shows that the files were cut back to the end of set 1.
  EXPECT_EQ(journal->lengths.size() + 1, files);  // every file but the journal itself
  for (const auto& [name, length] : journal->lengths)
    EXPECT_EQ(std::filesystem::file_size(directory / "full" / name), length) << name;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory / "one")) {
    if (!entry.is_regular_file() || entry.path().filename() == kJournalName) continue;
    if (entry.path().filename() == "datapackage.json") continue;  // it names the run and its sets
    // The path relative to the folder keeps the tables/ part, so a table is compared with its
    // counterpart in the same subfolder.
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), directory / "one");
    std::ifstream alone(entry.path()), full(directory / "full" / relative);
    std::stringstream aloneText, fullText;
    aloneText << alone.rdbuf();
    fullText << full.rdbuf();
    EXPECT_EQ(fullText.str(), aloneText.str()) << relative;
  }
}

// A table that cannot be written before the first set is named, and nothing
// runs; --no-tables writes no tables.
TEST(ScriptedRun, TablesFolderNamedWhenItCannotBeWrittenAndLeftOutOnRequest) {
  const testing::TemporaryDirectory directory("varokin-tables-opening");
  const std::string batch = (directory / "b.txt").string();
  std::ofstream(batch) << ExampleBatch();
  // A folder where the table goes, which --force does not remove: it holds
  // a file of someone else's.
  std::filesystem::create_directories(directory / "out" / "tables" / "sets.csv");
  std::ofstream(directory / "out" / "tables" / "sets.csv" / "notes.txt") << "kept";
  std::istringstream in;
  std::ostringstream out, err;
  const std::string outDir = (directory / "out").string();
  // The array holds bare pointers into batch and outDir, so both strings must be named variables
  // that outlive the call; a temporary's c_str() would dangle.
  std::vector<const char*> argv{"varokin", "run", batch.c_str(), "--seed", "3", "--out", outDir.c_str(), "--force"};
  EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err), 2);
  // Searching from the end picks out the last message, so the lines printed before it, such as the
  // random seed, do not matter.
  EXPECT_EQ(err.str().substr(err.str().rfind("varokin run: ")),
            "varokin run: cannot write to table file " + (directory / "out" / "tables" / "sets.csv").string() +
                ": Is a directory (no set was run)\n");

  const std::string plainDir = (directory / "plain").string();
  std::vector<const char*> plain{"varokin", "run",   batch.c_str(),    "--seed",
                                 "3",       "--out", plainDir.c_str(), "--no-tables"};
  std::ostringstream plainOut, plainErr;
  EXPECT_EQ(RunCommandLine(static_cast<int>(plain.size()), plain.data(), in, plainOut, plainErr), 0);
  EXPECT_FALSE(std::filesystem::exists(directory / "plain" / "tables"));
  EXPECT_EQ(plainOut.str().find("/tables\n"), std::string::npos) << plainOut.str();
}

}  // namespace
}  // namespace varokin
