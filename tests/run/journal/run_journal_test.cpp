// The journal of a scripted run: its text read back, the differences that
// stop a run from going on, journals that cannot be used, and the keeper
// that writes it as the tasks complete.
#include "run/journal/run_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "run/journal/journal_keeper.h"
#include "support/journal_in.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

RunIdentity ExampleRun() {
  RunIdentity run;
  run.version = "1.2.3";
  run.params = "p.csv";
  run.paramsSha256 = std::string(64, 'a');
  // The largest unsigned 32-bit number, which would come back changed if the seed passed through a
  // signed 32-bit value.
  run.seed = 4294967295u;
  run.engine = "fast";
  run.sets = {2, 5};
  // The quotation marks must be escaped in the journal's text, or the text would not read back.
  run.ending = "Wet \"spring\"";
  run.source = 'm';
  run.distributionSha256 = std::string(64, 'b');
  run.bodyWeights = true;
  run.gridFile = true;
  return run;
}

RunJournal ExampleJournal() {
  RunJournal journal;
  journal.run = ExampleRun();
  journal.tasks = 2;
  journal.opened = true;
  journal.completed = {{2, 1}};
  // The first length does not fit in 32 bits, and the second is that of a file with nothing in it
  // yet; both must survive the text.
  journal.lengths = {{"CellsA.txt", 123456789012ull}, {"tables/sets.csv", 0}};
  // The smallest 32-bit signed value, written as a difference because 2147483648 alone does not
  // fit a 32-bit int before the minus is applied.
  journal.streamSeed = -2147483647 - 1;
  return journal;
}

TEST(RunJournal, TextReadsBackToTheSameJournal) {
  // The default journal covers the other extreme: no sets, no completed tasks, no lengths.
  for (RunJournal journal : {ExampleJournal(), RunJournal{}}) {
    const Checked<RunJournal> back = JournalFromText(JournalText(journal));
    ASSERT_TRUE(back) << back.Problem().Message();
    EXPECT_EQ(*back, journal);
  }
  // Written into a folder and read from it.
  const testing::TemporaryDirectory folder("varokin-journal");
  WriteJournal(folder.Path().string(), ExampleJournal());
  EXPECT_EQ(testing::JournalIn(folder.Path().string()), ExampleJournal());
  // Writing must leave no file of this name beside the finished journal.
  EXPECT_FALSE(std::filesystem::exists(folder / (std::string(kJournalName) + ".new")));
}

// The keeper's journal names a task only with the lengths its files have;
// a file that cannot be measured leaves the journal before it on the disk.
TEST(JournalKeeper, RecordsTasksWithTheirFilesLengthsOrNothing) {
  const testing::TemporaryDirectory folder("varokin-keeper");
  const std::string dir = folder.Path().string();
  std::filesystem::create_directories(folder / "tables");
  std::ofstream(folder / "CellsA.txt") << "heading\n";
  std::ofstream(folder / "tables" / "sets.csv") << "set,replicate\n";
  JournalKeeper keeper(dir, ExampleRun(), 2, std::nullopt);
  keeper.Begin();
  // The journal is on the disk before the result files are reported open, and says so.
  EXPECT_FALSE(testing::JournalIn(dir).value().opened);
  const std::vector<std::string> files{"CellsA.txt", "tables/sets.csv"};
  keeper.Opened(files);
  // The file grows after its length was first taken, so the keeper has to measure again: 8
  // characters of heading and 6 of the set give 14. The stream is a temporary that closes at the
  // end of the statement, so the text is on the disk when it is measured.
  std::ofstream(folder / "CellsA.txt", std::ios::app) << "set 1\n";
  keeper.TaskCompleted({1, 1}, files, 77);
  RunJournal expected;
  expected.run = ExampleRun();
  expected.tasks = 2;
  expected.opened = true;
  expected.completed = {{1, 1}};
  expected.lengths = {{"CellsA.txt", 14}, {"tables/sets.csv", 14}};
  expected.streamSeed = 77;
  EXPECT_EQ(testing::JournalIn(dir), expected);

  try {
    // The first file can be measured and the second does not exist. The half-gathered lengths must
    // reach neither the disk nor the keeper's own journal, both compared below.
    keeper.TaskCompleted({2, 1}, {"CellsA.txt", "SampleA.txt"}, std::nullopt);
    ADD_FAILURE() << "a file that is not there was recorded";
  } catch (const FileProblem& problem) {
    // Only the beginning is compared, since the reason after the colon comes from the system.
    EXPECT_EQ(problem.Message().rfind("cannot read the length of " + (folder / "SampleA.txt").string() + ": ", 0), 0u)
        << problem.Message();
  }
  EXPECT_EQ(testing::JournalIn(dir), expected);
  EXPECT_EQ(keeper.Journal(), expected);
  EXPECT_FALSE(keeper.Finished());
}

TEST(RunJournal, FinishedOnlyWhenOpenedWithEveryTaskComplete) {
  RunJournal journal = ExampleJournal();
  EXPECT_FALSE(journal.Finished());
  // The example has one of its two tasks done, so this one completes it.
  journal.completed.push_back({5, 1});
  EXPECT_TRUE(journal.Finished());
  journal.opened = false;
  EXPECT_FALSE(journal.Finished());
}

TEST(RunJournal, TextThatIsNotAUsableJournalIsRefused) {
  const std::string good = JournalText(ExampleJournal());
  std::string truncated = good.substr(0, good.size() / 2);
  std::string otherFormat = good;
  // The lengths 20 and 10 cover the whole text searched for. If the journal's spacing changed, the
  // search would find nothing and replace would throw.
  otherFormat.replace(otherFormat.find("\"varokin_journal\": 1"), 20, "\"varokin_journal\": 2");
  std::string tooMany = good;
  // One task is recorded as completed, so a count of 0 contradicts it although the text itself
  // reads well.
  tooMany.replace(tooMany.find("\"tasks\": 2"), 10, "\"tasks\": 0");
  struct Case {
    std::string text, problem;
  };
  for (const Case& c : {
           Case{"", "it is not a complete journal of this program"},
           Case{truncated, "it is not a complete journal of this program"},
           Case{"{\"seed\": 3}", "it is not a journal this program writes"},
           Case{otherFormat, "it is not a journal this program writes"},
           Case{tooMany, "it names more completed tasks than the run has"},
       }) {
    const Checked<RunJournal> journal = JournalFromText(c.text);
    ASSERT_FALSE(journal) << c.text;
    EXPECT_EQ(journal.Problem().Message(), c.problem) << c.text;
  }
  // No journal at all is not a problem of the journal.
  const testing::TemporaryDirectory folder("varokin-journal-none");
  // Two levels are told apart: the outer result says that reading went without a problem, the
  // inner one that there was no journal.
  const Checked<std::optional<RunJournal>> none = ReadJournal(folder.Path().string());
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

}  // namespace
}  // namespace varokin
