// A scripted run that stopped part-way goes on from its journal to the very
// files of a run that never stopped; the result folder of another run is not
// overwritten unless asked; and every refusal says what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/command_line.h"
#include "io/file_checksum.h"
#include "io/folder_lock.h"
#include "run/journal/run_journal.h"
#include "support/file_contents.h"
#include "support/journal_in.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::LastLine;

// What one call of RunCommandLine gives back. Run fills it by position, so the status has to stay
// the first field, with standard output before standard error.
struct Outcome {
  int status;
  std::string out, err;
};

using testing::FileContents;

// Every file below folder, by its path below it.
std::map<std::string, std::string> Folder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Only regular files go into the map, so an empty folder leaves no trace in a comparison. The
  // map is sorted by path, which makes two results comparable whatever order the file system lists
  // them in. The iterator throws when the folder does not exist.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = FileContents(entry.path());
  }
  return files;
}

// Each test gets a fixture of its own, and with it a fresh temporary directory and a fresh copy of
// the example batch, so folder names such as "done" or "cut" can be used again in different tests.
// Run works in this process through RunCommandLine; the tests that need a write to fail use
// RunWithFileSizeLimit instead.
class RunResume : public ::testing::Test {
 protected:
  // The batch path is built from directory_, which works only because directory_ is declared, and
  // so initialised, before batch_.
  RunResume() : batch_((directory_ / "b.txt").string()) {
    // The batch is called b.txt, and the result files checked below end in the same b, as in
    // Analysisb.txt. copy_file throws if the example is missing, which fails the test before it
    // starts.
    fs::copy_file(std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt", batch_);
  }

  std::string Out(const std::string& name) const { return (directory_ / name).string(); }

  // varokin run b.txt --seed 3 --out OUT, then more (the seed 3 unless more
  // gives one).
  std::vector<std::string> Arguments(const std::string& out, const std::vector<std::string>& more) const {
    std::vector<std::string> arguments{"run", batch_, "--out", Out(out)};
    // Only the separate word --seed is looked for. A test that passes it, such as the one with
    // --seed 4, replaces the default, so the option is never given twice.
    if (std::find(more.begin(), more.end(), "--seed") == more.end()) arguments.insert(arguments.end(), {"--seed", "3"});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }

  Outcome Run(const std::string& out, const std::vector<std::string>& more = {}) const {
    // The vector has to live until the call is over, because argv below holds pointers into its
    // strings.
    const std::vector<std::string> arguments = Arguments(out, more);
    std::vector<const char*> argv{"varokin"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream stdOut, stdErr;
    const int status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, stdOut, stdErr);
    return {status, stdOut.str(), stdErr.str()};
  }

  // Must stay above batch_, whose initialiser reads it.
  const testing::TemporaryDirectory directory_{"varokin-resume"};
  const std::string batch_;
};

// A run stopped by a write failure in a later set, its files then grown by a
// half-written set (as a killed run leaves them), goes on to the files of
// the run that never stopped, journal included: in both seeding modes, with
// and without the tables.
TEST_F(RunResume, AStoppedRunGoesOnToTheFilesOfAnUninterruptedRun) {
  // Each mode is the list of extra options used for the whole run, the cut run and the resumed run
  // alike.
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, std::vector<std::string>{"--one-stream"}, std::vector<std::string>{"--no-tables"},
        std::vector<std::string>{"--one-stream", "--no-tables"}}) {
    const std::string label = mode.empty() ? "per set" : mode.front() + (mode.size() > 1 ? " " + mode.back() : "");
    // Both folders are cleared for each mode: results left by the mode before would make the next
    // plain run end with status 2.
    fs::remove_all(Out("whole"));
    fs::remove_all(Out("cut"));
    ASSERT_EQ(Run("whole", mode).status, 0) << label;
    const std::map<std::string, std::string> whole = Folder(Out("whole"));
    size_t largest = 0;
    for (const auto& [name, text] : whole) {
      // The journal is left out because the limit has to hit a result file. Were the journal the
      // largest, a limit just below its size could let all the results through.
      if (name != kJournalName) largest = std::max(largest, text.size());
    }
    // The largest file cannot be written whole: a later set fails.
    const auto [status, err] = testing::RunWithFileSizeLimit(directory_.Path(), Arguments("cut", mode), largest - 1);
    ASSERT_EQ(status, 1) << label << err;
    const std::optional<RunJournal> journal = testing::JournalIn(Out("cut"));
    ASSERT_TRUE(journal) << label;
    // The batch has three sets. At least one must be complete, so that there is something to go on
    // from, and at most two, so that something is left to do.
    EXPECT_GE(journal->completed.size(), 1u) << label;
    EXPECT_LT(journal->completed.size(), 3u) << label;
    // The journal names the result files with their lengths. The text is appended behind what the
    // journal vouches for, so the final comparison can only hold if resuming gets rid of it.
    for (const auto& [name, length] : journal->lengths) {
      std::ofstream(fs::path(Out("cut")) / name, std::ios::app | std::ios::binary) << "half a set\n";
    }

    // Without --resume the same command must be refused and must leave the folder as it is, since
    // the resumed run below still starts from it.
    const Outcome resumed = Run("cut", {mode.begin(), mode.end()});
    EXPECT_EQ(resumed.status, 2) << label << ": the folder holds another run's results";
    // The options of the mode are repeated next to --resume, because a resume whose options differ
    // from the journal's is refused.
    std::vector<std::string> resume = mode;
    resume.emplace_back("--resume");
    const Outcome goneOn = Run("cut", resume);
    EXPECT_EQ(goneOn.status, 0) << label << goneOn.err;
    // The count comes from the journal as read before resuming: with two sets complete the line
    // reads "2 of 3 sets complete".
    EXPECT_NE(goneOn.err.find("varokin run: going on with the run in --out '" + Out("cut") +
                              "': " + std::to_string(journal->completed.size()) + " of 3 sets complete\n"),
              std::string::npos)
        << goneOn.err;
    // The two runs differ in their --out folder, so this also requires that no file, the journal
    // included, depends on that folder's name.
    EXPECT_EQ(Folder(Out("cut")), whole) << label;
  }
}

// A run that fails in its first set keeps the result files' headings (the
// opening is complete), and goes on from there to the files of a run that
// never stopped.
TEST_F(RunResume, AFailureInTheFirstSetKeepsTheOpeningAndGoesOn) {
  // Without the tables, whose descriptor is larger than the headings.
  ASSERT_EQ(Run("whole", {"--no-tables"}).status, 0);
  const std::string analysis = FileContents(fs::path(Out("whole")) / "Analysisb.txt");
  // The first data row begins with this text, so its offset is also the length of the headings in
  // bytes.
  const size_t headings = analysis.find("  Areal");
  ASSERT_NE(headings, std::string::npos);
  // The limit leaves room for the headings and ten bytes more, so the write breaks off inside the
  // first row: headings of 400 bytes would give a limit of 410.
  const auto [status, err] = testing::RunWithFileSizeLimit(directory_.Path(), Arguments("cut", {"--no-tables"}),
                                                           static_cast<rlim_t>(headings + 10));
  ASSERT_EQ(status, 1) << err;
  EXPECT_NE(err.find("varokin run: set 1 of 3"), std::string::npos) << err;
  // The file must end exactly where the headings end; the few bytes of the first row that still
  // fitted under the limit must be gone.
  EXPECT_EQ(FileContents(fs::path(Out("cut")) / "Analysisb.txt"), analysis.substr(0, headings));
  EXPECT_EQ(Run("cut", {"--no-tables", "--resume"}).status, 0);
  EXPECT_EQ(Folder(Out("cut")), Folder(Out("whole")));
}

// The seed is the journal's when --resume is given without one.
TEST_F(RunResume, TheSeedComesFromTheJournal) {
  // Run adds --seed 3 here, which is the seed looked for at the end.
  ASSERT_EQ(Run("first", {"--sets", "1"}).status, 0);
  // The command is spelled out because Arguments would add a seed of its own. --sets 1 has to be
  // given again to match the first run.
  const std::vector<std::string> arguments{"varokin", "run", batch_, "--out", Out("first"), "--sets", "1", "--resume"};
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err), 0) << err.str();
  // The line breaks on both sides pin down the whole line, so a seed such as 30 would not match.
  EXPECT_NE(err.str().find("\nvarokin run: random seed 3\n"), std::string::npos) << err.str();
}

// The steps share the folder "done": first refusals that must leave it untouched, then damage done
// to a fresh run each time, then a lock held on it. The last step uses a folder that has results
// but no journal.
TEST_F(RunResume, RefusalsNameWhatIsWrong) {
  ASSERT_EQ(Run("done").status, 0);
  const std::map<std::string, std::string> done = Folder(Out("done"));
  const std::string journalPath = (fs::path(Out("done")) / kJournalName).string();
  const std::string checksum = *FileSha256(batch_);
  const std::string other = (directory_ / "other.txt").string();
  // One more line break at the end is enough to give the copy another checksum.
  std::ofstream(other) << FileContents(batch_) << "\n";
  const std::string otherChecksum = *FileSha256(other);
  const std::string give = "; give the run's own files and options, or start again with --force";
  // The message is kept without the leading "varokin run: " and the final line break, which the
  // loop adds.
  struct Case {
    std::string out;
    std::vector<std::string> more;
    int status;
    std::string message;
  };
  // The refusals end with status 2, while resuming a finished run is no error and ends with 0. In
  // the first case three files are named and 22 counted, so a complete run here leaves 25 files.
  for (const Case& c : {
           Case{"done",
                {},
                2,
                "--out '" + Out("done") +
                    "' already holds the results of a run (varokin-journal.json, Distributionb.txt, Cellsb.txt and 22 "
                    "more); add --resume to go on with that run, or --force to overwrite them"},
           Case{"done",
                {"--resume"},
                0,
                "the run in --out '" + Out("done") + "' is already complete (3 sets); nothing was changed"},
           Case{"done",
                {"--resume", "--force"},
                2,
                "--resume goes on with the run in --out and --force overwrites it: give only one of them"},
           Case{"none",
                {"--resume"},
                2,
                "cannot resume: --out '" + Out("none") +
                    "' holds no journal of a run (varokin-journal.json); leave out --resume to start the run"},
           Case{
               "done",
               {"--resume", "--seed", "4"},
               2,
               "cannot resume the run in --out '" + Out("done") + "': --seed differs (3 in the journal, 4 now)" + give},
           Case{"done",
                {"--resume", "--engine", "reference"},
                2,
                "cannot resume the run in --out '" + Out("done") +
                    "': --engine differs (fast in the journal, reference now)" + give},
           Case{"done",
                {"--resume", "--one-stream"},
                2,
                "cannot resume the run in --out '" + Out("done") +
                    "': --one-stream differs (not given in the journal, given now)" + give},
       }) {
    // Run adds --seed 3, the journal's own seed, in every case but the one with --seed 4, so each
    // mismatch case differs from the journal in one option only.
    const Outcome outcome = Run(c.out, c.more);
    EXPECT_EQ(outcome.status, c.status) << c.message;
    EXPECT_EQ(LastLine(outcome.err), "varokin run: " + c.message + "\n");
    EXPECT_EQ(outcome.out, "");
    // Checked after each case, the successful one too: neither a refusal nor a resume with nothing
    // left to do may change a byte.
    EXPECT_EQ(Folder(Out("done")), done) << c.message;
  }
  // A refused resume must not leave an empty folder behind either.
  EXPECT_FALSE(fs::exists(Out("none")));
  // Another parameter file's contents.
  {
    // Run always passes batch_, so this command is spelled out. --ending b and seed 3 agree with
    // the first run, which leaves the contents as the difference to report.
    const std::vector<std::string> arguments{"varokin", "run", other,   "--ending",  "b",
                                             "--seed",  "3",   "--out", Out("done"), "--resume"};
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err), 2);
    // The message shows the first 16 characters of each checksum, the journal's first.
    EXPECT_EQ(LastLine(err.str()), "varokin run: cannot resume the run in --out '" + Out("done") +
                                       "': the parameter file's contents differs (SHA-256 " + checksum.substr(0, 16) +
                                       "... in the journal, SHA-256 " + otherChecksum.substr(0, 16) + "... now)" +
                                       give + "\n");
  }
  // Another program version, a journal that is not one, a file cut short.
  struct Damage {
    std::function<void()> damage;
    std::string message;
  };
  const std::string cells = (fs::path(Out("done")) / "Cellsb.txt").string();
  for (const Damage& d : {
           Damage{[&] {
                    std::string text = FileContents(journalPath);
                    // Only the first occurrence is replaced. If the version were not in the
                    // journal, replace would throw instead of leaving the file undamaged
                    // unnoticed.
                    text.replace(text.find(VAROKIN_VERSION), std::string(VAROKIN_VERSION).size(), "0.0.0-old");
                    std::ofstream(journalPath, std::ios::binary) << text;
                  },
                  "cannot resume the run in --out '" + Out("done") +
                      "': the program version differs (0.0.0-old in the journal, " VAROKIN_VERSION " now)" + give},
           Damage{[&] { std::ofstream(journalPath, std::ios::binary) << "{\"varokin_journal\": 1, \"run\": "; },
                  "cannot resume: the journal " + journalPath +
                      " is unusable: it is not a complete journal of this program; start again with --force"},
           Damage{[&] {
                    RunJournal journal = testing::JournalIn(Out("done")).value();
                    // With its last set taken off, the journal no longer describes a finished run,
                    // but its lengths are still those of all three sets. Cellsb.txt at 10 bytes is
                    // then shorter than its recorded length.
                    journal.completed.pop_back();
                    WriteJournal(Out("done"), journal);
                    fs::resize_file(cells, 10);
                  },
                  "cannot resume: the file " + cells + " holds 10 bytes, fewer than the " +
                      std::to_string(done.at("Cellsb.txt").size()) + " the journal names; start again with --force"},
       }) {
    // Every damage starts from a new, complete run. The seed and the batch are the same each time,
    // so the file sizes in done still hold for the expected message.
    fs::remove_all(Out("done"));
    ASSERT_EQ(Run("done", {"--force"}).status, 0);
    d.damage();
    const Outcome outcome = Run("done", {"--resume"});
    EXPECT_EQ(outcome.status, 2) << d.message;
    EXPECT_EQ(LastLine(outcome.err), "varokin run: " + d.message + "\n");
  }
  // A folder another run is writing.
  {
    // The lock lasts to the end of this block. The folder still has the shortened Cellsb.txt from
    // the last damage, so the message expected here also shows that the lock is looked at before
    // the file lengths.
    FolderLock holder;
    ASSERT_TRUE(holder.Take(Out("done")));
    const Outcome busy = Run("done", {"--resume"});
    EXPECT_EQ(busy.status, 2);
    EXPECT_EQ(LastLine(busy.err),
              "varokin run: --out '" + Out("done") + "' is in use by another run (no set was run)\n");
  }
  // Result files of a run without a journal (the console program's) are
  // results of a run too; --force overwrites them with this run's.
  fs::remove_all(Out("console"));
  fs::create_directories(Out("console"));
  // A single file with a result file's name is enough for the folder to count as holding results,
  // and the message then names it without an "and more".
  std::ofstream(fs::path(Out("console")) / "Sampleb.txt") << "a console run's sample\n";
  const Outcome refused = Run("console");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(LastLine(refused.err), "varokin run: --out '" + Out("console") +
                                       "' already holds the results of a run (Sampleb.txt); add --resume to go on "
                                       "with that run, or --force to overwrite them\n");
  ASSERT_EQ(Run("console", {"--force"}).status, 0);
  // The earlier steps left this folder damaged, so it is made anew to compare with. Equality shows
  // that nothing of the console run's sample survives --force.
  fs::remove_all(Out("done"));
  ASSERT_EQ(Run("done").status, 0);
  EXPECT_EQ(Folder(Out("console")), Folder(Out("done")));
}

}  // namespace
}  // namespace varokin
