// The command line: exit statuses and messages of the console options and
// of the subcommands template, convert and run.
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/template_lines.h"
#include "report/report_page.h"
#include "support/program_run.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::LastLine;

// Runs the command line inside the test process and compares exit statuses and messages, mostly
// word for word. Each test passes its arguments to Varokin, which calls RunCommandLine on string
// streams and returns an Outcome, with output and errors kept apart. Files that a test needs or
// makes lie in the CommandLine fixture's own directory. Several tests chain commands: the table
// printed by convert is written to a file, sometimes altered, and given to convert or run again.
struct Outcome {
  int status;
  std::string out, err;
};

// The program name has to go in before the pointers are collected: inserting into the vector later
// would move the strings and leave argv dangling. The input stream is empty, so a command that
// reads from it meets the end at once.
Outcome Varokin(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "varokin");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err);
  return {status, out.str(), err.str()};
}

class CommandLine : public ::testing::Test {
 protected:
  // The directory's name joins the test's name and the process id, so tests running at the same
  // time in separate processes do not share or delete each other's files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("varokin-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // Takes the result folders of the runs away too, since the tests place them below dir_ through
  // Path.
  void TearDown() override { fs::remove_all(dir_); }
  // Only joins the names and creates nothing, so tests also use it for files that must be missing,
  // such as "none.csv".
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned to a command that reads it. An existing file of that name is
  // replaced.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
    return Path(name);
  }
  fs::path dir_;
};

// The last line of a text of lines (after any warnings).
const std::string kExampleBatch = std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt";

TEST_F(CommandLine, ConsoleOptionsThatDoNotRunTheProgram) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // Usage errors give status 2 and a message that names the offending word. 4294967296 is one
  // above the largest seed, 4294967295, and counts as an incomplete option here. A near miss such
  // as 'rnu' gets a suggestion while 'stray' gets none. In the last case --help comes first and
  // wins over the unknown option after it, with status 0 and no error text.
  for (const Case& c : {
           Case{{"--bogus"}, 2, "varokin: unknown or incomplete option '--bogus' (see --help)\n"},
           Case{{"--seed"}, 2, "varokin: unknown or incomplete option '--seed' (see --help)\n"},
           Case{{"--seed", "4294967296"}, 2, "varokin: unknown or incomplete option '--seed' (see --help)\n"},
           Case{{"--seed", "5", "--engine", "slow"},
                2,
                "varokin: unknown or incomplete option '--engine' (see --help)\n"},
           Case{{"stray"},
                2,
                "varokin: unknown command 'stray'; the commands are template, convert, expand, run, tasks, merge, "
                "report and slurm (see varokin --help)\n"},
           Case{{"rnu", "p.csv"},
                2,
                "varokin: unknown command 'rnu' (did you mean run?); the commands are template, convert, expand, run, "
                "tasks, merge, report and slurm (see varokin --help)\n"},
           Case{{"help"},
                2,
                "varokin: unknown command 'help' (did you mean --help?); the commands are template, convert, expand, "
                "run, tasks, merge, report and slurm (see varokin --help)\n"},
           Case{{"--seed", "5", "convert", "x"}, 2, "varokin: '--seed' belongs after the command (see --help)\n"},
           Case{{"slurm", "bogus"},
                2,
                "varokin slurm: unknown command 'bogus'; the commands of slurm are submit and status (see varokin "
                "slurm --help)\n"},
           Case{{"slurm", "stauts", "p"},
                2,
                "varokin slurm: unknown command 'stauts' (did you mean status?); the commands of slurm are submit and "
                "status (see varokin slurm --help)\n"},
           // The job scripts run the tasks; a submission has no such options.
           Case{{"slurm", "submit", "p.csv", "--parts", "P", "--seed", "1", "--jobs", "2"},
                2,
                "varokin slurm submit: unknown option '--jobs' (see varokin slurm submit --help)\n"},
           Case{{"--help", "--bogus"}, 0, ""},
       }) {
    const Outcome outcome = Varokin(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments[0];
    EXPECT_EQ(outcome.err, c.err);
  }
  // A build without the report's plotting libraries says so.
  const std::optional<std::string> missing = MissingPageFile();
  // The expected line depends on the build: MissingPageFile gives no value when the report can be
  // written, and then the version stands alone.
  EXPECT_EQ(Varokin({"--version"}).out, std::string("varokin ") + VAROKIN_VERSION +
                                            (missing ? " (built without the report: it lacks " + *missing +
                                                           ", so `varokin report` and `run --report` cannot write one)"
                                                     : "") +
                                            "\n");
  // rfind with position 0 can match only at the very start, so this tests for a prefix; later
  // checks use the same idiom.
  EXPECT_EQ(Varokin({"--help"}).out.rfind("Usage: varokin [--seed N]", 0), 0u);
}

TEST_F(CommandLine, EveryCommandHasHelp) {
  for (const char* command : {"template", "convert", "run"}) {
    const Outcome outcome = Varokin({command, "--help"});
    EXPECT_EQ(outcome.status, 0) << command;
    EXPECT_NE(outcome.out.find(std::string("Usage: varokin ") + command), std::string::npos) << outcome.out;
  }
  // The help of a submission lists no option that it refuses.
  const std::string submit = Varokin({"slurm", "submit", "--help"}).out;
  // Finding the usage line first matters: an empty help text would pass the checks for absent
  // options below.
  EXPECT_NE(submit.find("Usage: varokin slurm submit"), std::string::npos) << submit;
  // The blank after --task and --jobs keeps a longer word that begins the same way, such as
  // --tasks, from counting as a match.
  for (const char* refused : {"--task ", "--jobs ", "--resume", "--force"})
    EXPECT_EQ(submit.find(refused), std::string::npos) << refused;
}

// The file must equal TemplateLines byte for byte, with a line feed after each line, the last
// included. The command prints the path it wrote and nothing else.
TEST_F(CommandLine, TemplateWritesTheConsolesTemplate) {
  const Outcome outcome = Varokin({"template", Path("T.txt")});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, Path("T.txt") + "\n");
  std::string expected;
  for (std::string_view line : TemplateLines()) expected += std::string(line) + "\n";
  std::stringstream written;
  written << std::ifstream(Path("T.txt")).rdbuf();
  EXPECT_EQ(written.str(), expected);

  // The missing folder is not created. A failed write gives status 1, unlike the 2 for wrong
  // arguments or unusable input.
  const Outcome unwritable = Varokin({"template", Path("missing/T.txt")});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err,
            "varokin template: cannot write '" + Path("missing/T.txt") + "': No such file or directory\n");
}

// Covers a batch file that converts with a warning, and then inputs that are refused: a malformed
// number, a missing file, a directory, a file that is a table already and UTF-16 text.
TEST_F(CommandLine, ConvertPrintsATableOrNamesTheProblem) {
  const Outcome good = Varokin({"convert", kExampleBatch});
  EXPECT_EQ(good.status, 0);
  // Only the start is compared, as more text may follow this warning on the error stream.
  EXPECT_EQ(good.err.rfind("warning: " + kExampleBatch + " line 3, column Disp: 0.5 lies strictly between 0 and 1", 0),
            0u);
  // Four line feeds: the header and one row for each of the example's three sets.
  EXPECT_EQ(std::count(good.out.begin(), good.out.end(), '\n'), 4);

  const std::string bad = Write("bad.txt", "header\n16 10 10 1 3 1.O lin\n");
  EXPECT_EQ(Varokin({"convert", bad}).status, 2);
  EXPECT_EQ(Varokin({"convert", bad}).err, bad + " line 2, column IndFac: '1.O' is not a number\n");
  EXPECT_EQ(Varokin({"convert", Path("none.txt")}).err,
            "varokin convert: cannot read '" + Path("none.txt") + "': no such file\n");
  EXPECT_EQ(Varokin({"convert", dir_.string()}).err,
            "varokin convert: cannot read '" + dir_.string() + "': not a regular file\n");
  // Feeds the command's own output back to it, which must be recognised as a table instead of
  // being read as a batch file.
  const std::string table = Write("t.csv", good.out);
  EXPECT_EQ(Varokin({"convert", table}).err, "varokin convert: '" + table + "' is a parameter table already\n");
  // The length 6 is needed because the text holds NUL bytes; without it the string would end at
  // the first one. The bytes are the big-endian byte order mark FE FF, then "h" and a line feed as
  // two bytes each.
  const std::string wide = Write("wide.txt", std::string("\xFE\xFF\0h\0\n", 6));
  EXPECT_EQ(Varokin({"convert", wide}).err,
            wide +
                " is UTF-16 text, which varokin does not read: save it as UTF-8 (in R: fileEncoding = \"UTF-8\"; in "
                "a spreadsheet: CSV UTF-8; in a shell: iconv -f UTF-16 -t UTF-8 " +
                wide + " > " + Path("wide-utf8.txt") + ")\n");
}

// A mistake in the options, the table or a side file must stop the whole run with status 2 before
// a result is written. The tables are the converted example with one word exchanged, so each has a
// single known fault.
TEST_F(CommandLine, RunChecksEverythingBeforeAnySetRuns) {
  const std::string table = Write("p.csv", Varokin({"convert", kExampleBatch}).out);
  std::string typo = Varokin({"convert", kExampleBatch}).out;
  // Exchanges the first ",oct,", which lies in row 3 as the expected message says. If the example
  // lost that word, find would return npos and replace would throw, so the test cannot pass
  // unnoticed on an unaltered table.
  typo.replace(typo.find(",oct,"), 5, ",lni,");
  const std::string typoTable = Write("typo.csv", typo);
  std::string mainland = Varokin({"convert", kExampleBatch}).out;
  // Makes set 2 a mainland study, which needs a matrix; sets 1 and 3 stay as they were.
  mainland.replace(mainland.find(",succ,"), 6, ",main,");
  const std::string mainlandTable = Write("main.csv", mainland);
  // Serves three cases: as a matrix too narrow for a grid of 12 columns, as a distribution file
  // given without a source that uses it, and as an --out that exists but is not a directory.
  const std::string matrix = Write("m.txt", "capacities\n1 2\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Case& c : {
           Case{{typoTable}, typoTable + " row 3, column Method: 'lni' is not one of seq, dep, ind, oct, lin, all\n"},
           Case{{Path("none.csv")}, "varokin run: cannot read PARAMS '" + Path("none.csv") + "': no such file\n"},
           Case{{table, "--source", "m"},
                "varokin run: --source m needs --distribution FILE (the rank-order distributions)\n"},
           Case{{table, "--source", "o", "--distribution", Path("d.txt")},
                "varokin run: cannot read --distribution '" + Path("d.txt") + "': no such file\n"},
           Case{{table, "--distribution", matrix}, "varokin run: --distribution is used only with --source m or o\n"},
           Case{{mainlandTable}, "varokin run: set 2 runs the mainland study (Succ main) and needs --matrix FILE\n"},
           Case{{table, "--sets", "2,4-5"}, "varokin run: --sets names set 5, but '" + table + "' has 3 sets\n"},
           Case{{table, "--sets", "3-2"},
                "varokin run: --sets '3-2' is not a set number (from 1) or a range such as 7-9\n"},
           Case{{table, "--sets", "1", "--one-stream"},
                "varokin run: --one-stream runs all sets in one random stream and cannot be combined with --sets\n"},
           Case{{table, "--seed", "-1"}, "varokin run: --seed '-1' is not a number from 0 to 4294967295\n"},
           Case{{table, "--engine", "quick"}, "varokin run: --engine 'quick' is not fast or reference\n"},
           Case{{table, "--out", matrix}, "varokin run: --out '" + matrix + "' is not a directory\n"},
           Case{{table, "--source", "x"}, "varokin run: --source: 'x' is not g, m or o (see varokin run --help)\n"},
           Case{{table, "--seed", ""}, "varokin run: --seed '' is not a number from 0 to 4294967295\n"},
           Case{{table, "--sets", ""}, "varokin run: --sets '' is not a set number (from 1) or a range such as 7-9\n"},
           Case{{table, "--engine", ""}, "varokin run: --engine '' is not fast or reference\n"},
           Case{{table, "--task", "0", "--seed", "1"},
                "varokin run: --task: '0' is not a task number or a range of them (the tasks are numbered from 1: 5, "
                "or 3-10) (see varokin run --help)\n"},
           Case{{table, "--replicates", "many"},
                "varokin run: --replicates: 'many' is not a number of replicates from 1 to 1000000 (see varokin "
                "run --help)\n"},
           Case{{table, "--jobs", "-1"},
                "varokin run: --jobs: '-1' is not a number of tasks at once from 0 (one per core) to 4096 (see "
                "varokin run --help)\n"},
           Case{{table, "--replicate", "2"},
                "varokin run: unknown option '--replicate' (did you mean --replicates?) (see varokin run --help)\n"},
           Case{{table, "--reprot"},
                "varokin run: unknown option '--reprot' (did you mean --report?) (see varokin run --help)\n"},
           Case{{table, table},
                "varokin run: the argument '" + table + "' was not expected (see varokin run --help)\n"},
           Case{{table, "--ending", "../up"},
                "varokin run: --ending '../up' may not hold a '/': the result files stay in --out\n"},
           Case{{mainlandTable, "--matrix", matrix, "--out", Path("out")},
                "varokin run: the matrix file " + matrix +
                    " line 2: 2 values where the grid has 12 columns (Areal 12) (no set was run)\n"},
           Case{{table, "--bogus"}, "varokin run: unknown option '--bogus' (see varokin run --help)\n"},
       }) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "run");
    const Outcome outcome = Varokin(arguments);
    EXPECT_EQ(outcome.status, 2) << c.err;
    // Warnings may come before the error, so only the last line is compared.
    EXPECT_EQ(LastLine(outcome.err), c.err);
    EXPECT_EQ(outcome.out, "");
  }
  // The case with the narrow matrix named this folder as --out, and its refusal must not have
  // created it. The check has to stay ahead of the loop below, whose first run makes the same
  // folder.
  EXPECT_FALSE(fs::exists(Path("out")));
  // The same files with nothing wrong run every chosen set.
  for (const std::vector<std::string>& arguments : {
           // The first run takes the whole table, the second reads the batch file directly without
           // convert, and the third leaves out set 2, the one mainland set, so it needs no
           // --matrix. Each has its own folder, so no run meets the results of another.
           std::vector<std::string>{"run", table, "--out", Path("out")},
           std::vector<std::string>{"run", kExampleBatch, "--sets", "2-3", "--seed", "7", "--out", Path("out2")},
           std::vector<std::string>{"run", mainlandTable, "--sets", "1,3", "--out", Path("out3")},
       }) {
    const Outcome outcome = Varokin(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Cells"), std::string::npos);
  }
}

// A Disp of '1' without a decimal point is read with three implied decimals, 1 / 1000 = 0.001.
// That is legal input, so the set still runs and ends with status 0, but the user is told first.
TEST_F(CommandLine, RunWarnsAboutBatchFilePitfalls) {
  const std::string batch = Write("b.txt",
                                  "header\n16 10 10 1 3 1.0 lin 20 5.0 0.00000001 0.0 0.5 0.01 power normal 6 3.0 1.0 "
                                  "0.9 0.0 2.0 5.0 rnd rmd 2.0 1.5 0.1 0.05 0.001 sha 0.2 fix r no 1\n");
  const Outcome outcome = Varokin({"run", batch, "--out", Path("out")});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(
      outcome.err.rfind("warning: " + batch + " line 2, column Disp: '1' has no decimal point and reads as 0.001", 0),
      0u)
      << outcome.err;
}

}  // namespace
}  // namespace varokin
