// The texts of a scripted run: the one-line reason of a set that stopped,
// made from the failure's own lines or, without a message, from what the
// set was doing; and the lines about sets and tasks on standard error.
#include "run/run_messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <new>
#include <sstream>
#include <stdexcept>

#include "base/program_end.h"
#include "community/token_lines.h"
#include "io/console.h"
#include "io/text_file.h"
#include "results/csv_table.h"
#include "run/plan/stream_seed.h"
#include "session/result_file_opening.h"

namespace varokin {
namespace {

// Compares the wording of a scripted run's messages, character for character, with what a user
// should read. OneLine is tested by itself on failures built by hand. The other tests build a
// Texts fixture, which turns options and two sets into a plan and the plan into a RunMessages, and
// ReasonFor passes a thrown exception through the same fixture. Options such as replicates, task
// and oneStream change the plan, and with it how sets and tasks are named.
TEST(OneLine, TheLastLinesTrimmedAndJoined) {
  struct Case {
    Failure failure;
    // The most lines to take, counted from the end of the failure: 1 keeps only the last, and 9
    // gives all three where there are no more.
    size_t lines;
    std::string expected;
  };
  // The last line carries two spaces in front and over 400 behind, which must all go, leaving "12
  // 0.5".
  const Failure species({{"Number of species less than 1", true},
                         {"Error while reading data:", false},
                         {"  12 0.5   " + std::string(400, ' '), false}});
  // The line that ends in a colon is followed by a space, the other by a semicolon. Blank lines
  // are dropped without leaving a separator. In the last case the tab at the front is escaped, not
  // trimmed as spaces are.
  for (const Case& c : {
           Case{species, 1, "12 0.5"},
           Case{species, 3, "Number of species less than 1; Error while reading data: 12 0.5"},
           Case{species, 9, "Number of species less than 1; Error while reading data: 12 0.5"},
           Case{Failure({{"Error while reading the parameter z from distribution file", true}, {"   ", true}}), 3,
                "Error while reading the parameter z from distribution file"},
           Case{Failure({{"   ", false}}), 1, ""},
           Case{Failure{}, 1, ""},
           Case{Failure({{"Error while reading data:", false}, {"\t1\x01 2", false}}), 2,
                "Error while reading data: \\t1\\x01 2"},
       }) {
    EXPECT_EQ(OneLine(c.failure, c.lines), c.expected) << c.failure.Message();
  }
}

// Holds everything a RunMessages is made from, for two sets in p.csv. The order in the constructor
// matters: defaults, then the test's change, then the plan, then the messages, so that a change to
// the options reaches the wording.
struct Texts {
  explicit Texts(const std::function<void(RunOptions&)>& change = {}, bool batch = false) {
    options.params = "p.csv";
    options.outDir = "out";
    options.ending = "A";
    options.seed = 5;
    if (change) change(options);
    sets.sets = {ParameterSet{1, "wet", {}}, ParameterSet{2, "", {}}};
    plan.emplace(options, sets, batch);
    messages.emplace(*plan);
  }
  RunOptions options;
  ParameterSets sets;
  // Optional because the plan can only be built in the constructor's body, once the options are
  // final; the same holds for the messages, which need the plan.
  std::optional<RunPlan> plan;
  std::optional<RunMessages> messages;
};

// The reason of the exception thrown, as the run words it.
template <typename Exception>
std::string ReasonFor(const Exception& thrown, const std::string& doing = "placing the individuals") {
  const Texts texts;
  SetStage stage;
  // This text shows up only in the reason of a failure that brings no message of its own.
  stage.Reached(doing);
  // The template parameter keeps the exact type of the exception. Taking a base class here would
  // copy only the base part, and StopReason could no longer tell the failures apart.
  return texts.messages->StopReason(std::make_exception_ptr(thrown), stage);
}

TEST(RunMessages, TheReasonOfEachFailure) {
  // The file name is put together from the folder, the name and the ending: out, Cells and A give
  // out/CellsA.txt. An error number of 0 leaves out the system's reason.
  EXPECT_EQ(ReasonFor(WriteFailure("Cells", ENOSPC)),
            "cannot write to result file out/CellsA.txt: No space left on device");
  EXPECT_EQ(ReasonFor(WriteFailure("Cells", 0)), "cannot write to result file out/CellsA.txt");
  EXPECT_EQ(ReasonFor(ResultFileNotOpened("SampleA.txt", EACCES)),
            "cannot create the result file out/SampleA.txt: Permission denied");
  // Without an error number the failure's own message is used, which names the file without its
  // folder.
  EXPECT_EQ(ReasonFor(ResultFileNotOpened("SampleA.txt", 0)), "Error while opening file SampleA.txt");
  EXPECT_EQ(ReasonFor(TableWriteFailure("out/tables/sets.csv", ENOSPC)),
            "cannot write to table file out/tables/sets.csv: No space left on device");
  EXPECT_EQ(ReasonFor(ConsoleClosed{}), "the set asked a question that a scripted run cannot answer");
  // With true the exception has a message to show; with false, further down, it has none and the
  // stage's text takes over.
  EXPECT_EQ(ReasonFor(InputLinesEnded(true)), "End of batch file reached");
  EXPECT_EQ(ReasonFor(Failure("Number of individuals too large to simulate")),
            "Number of individuals too large to simulate");
  EXPECT_EQ(ReasonFor(FileProblem("cannot force out/CellsA.txt to the disk: Input/output error")),
            "cannot force out/CellsA.txt to the disk: Input/output error");
  // Without a message of its own, the set is named by what it was doing.
  EXPECT_EQ(ReasonFor(Failure{}), "stopped without a message while placing the individuals");
  EXPECT_EQ(ReasonFor(InputLinesEnded(false), "reading its distribution"),
            "stopped without a message while reading its distribution");
  EXPECT_EQ(ReasonFor(ProgramEnd{}), "stopped without a message while placing the individuals");
  EXPECT_EQ(ReasonFor(std::bad_alloc{}), "not enough memory for the arrays of this parameter set");
  // Anything else is no failure of a set and goes on.
  EXPECT_THROW(ReasonFor(std::logic_error("a fault")), std::logic_error);
}

TEST(RunMessages, SetsAndTasksByTheirPlaceInTheFile) {
  const Texts table;
  const std::vector<SweepTask>& tasks = table.plan->tasks;
  EXPECT_EQ(table.messages->TaskName(tasks[0], 1), "set 1 of 2 (p.csv row 1, label 'wet')");
  EXPECT_EQ(table.messages->TaskName(tasks[1], 2), "set 2 of 2 (p.csv row 2)");
  // SetStreamSeed returns a signed number, but the text shows it unsigned, hence the cast. Seed 1
  // with set 2, for example, gives -110524019, which reads 4184443277.
  EXPECT_EQ(table.messages->TaskStarting(tasks[1], 2, false),
            "set 2 of 2 (p.csv row 2), stream seed " + std::to_string(static_cast<uint32_t>(SetStreamSeed(5, 2))));
  EXPECT_EQ(table.messages->Unit(1), "set");
  EXPECT_EQ(table.messages->Unit(2), "sets");

  const Texts batch([](RunOptions& o) { o.params = "b.txt"; }, true);
  EXPECT_EQ(batch.messages->TaskName(batch.plan->tasks[1], 2), "set 2 of 2 (b.txt line 3)");

  // A label stays on the line: its line ends and control characters are
  // escaped, a long one cut.
  EXPECT_EQ(table.messages->SetPlace(SetIdentity{4, 1, std::string("two\nlines\r\0", 11) + std::string(80, 'x'), 0, 1}),
            "p.csv row 4, label 'two\\nlines\\r\\x00" + std::string(49, 'x') + "…'");

  // With one stream the run's own seed, 5, is shown in place of one derived for the set. The last
  // argument adds the words about running the set again without writing.
  const Texts oneStream([](RunOptions& o) { o.oneStream = true; });
  EXPECT_EQ(oneStream.messages->TaskStarting(oneStream.plan->tasks[1], 2, true),
            "set 2 of 2 (p.csv row 2), stream seed 5 (one stream for all sets), run again without writing to bring "
            "the stream to where the run stopped");

  // Two sets with two replicates make four tasks, ordered by set and then by replicate, so index 2
  // is set 2, replicate 1.
  const Texts sweep([](RunOptions& o) { o.replicates = 2; });
  const SweepTask& third = sweep.plan->tasks[2];
  EXPECT_EQ(sweep.messages->TaskName(third, 3), "task 3 of 4 (set 2, replicate 1; p.csv row 2)");
  EXPECT_EQ(sweep.messages->Unit(4), "tasks");
  EXPECT_EQ(sweep.messages->TaskDone(third, 3, "0:00:02"),
            "task 3 of 4 (set 2, replicate 1; p.csv row 2), stream seed " +
                std::to_string(static_cast<uint32_t>(SetStreamSeed(5, 2, 1))) + ": done at 0:00:02");
}

// The line on the whole grid's richness at the end of a set, word for word
// as docs/equilibrium.md gives it.
TEST(RunMessages, TheRichnessVerdictOfASet) {
  const Texts table;
  const Texts sweep([](RunOptions& o) { o.replicates = 2; });
  // Builds an outcome with a given verdict. The third value is two thirds of the reports, rounded
  // up in whole numbers: 50 gives 102 / 3 = 34, and 12 gives 26 / 3 = 8.
  const auto outcome = [](RichnessTrend::Verdict verdict, double change, double spread, int32_t reports) {
    SetOutcome o;
    o.speciesAlive = 57;
    o.richness = RichnessTrend{verdict, reports, (2 * reports + 2) / 3, change, spread};
    return o;
  };
  using Verdict = RichnessTrend::Verdict;
  // Change and spread are shown to one decimal and the change with its sign, so 28.06 reads +28.1.
  // The wording follows the verdict handed in and does not count the reports again: the falling
  // case has 12, though 15 are needed for a judgement. The texts are held by reference, so both
  // fixtures must outlive this array.
  const struct {
    const Texts& texts;
    size_t task;
    SetOutcome outcome;
    std::string line;
  } cases[] = {
      {table, 0, outcome(Verdict::levelledOff, -1.25, 6.31, 50),
       "set 1 of 2: richness levelled off (57 species at the end; over the last two thirds of the progress reports a "
       "change of -1.2 species, spread 6.3)"},
      {table, 1, outcome(Verdict::stillRising, 28.06, 9.24, 50),
       "set 2 of 2: warning: richness still rising (57 species at the end; over the last two thirds of the progress "
       "reports a change of +28.1 species, spread 9.2): run longer, raise IndFac"},
      {sweep, 2, outcome(Verdict::stillFalling, -20, 3, 12),
       "task 3 of 4: warning: richness still falling (57 species at the end; over the last two thirds of the progress "
       "reports a change of -20.0 species, spread 3.0): run longer, raise IndFac"},
      {table, 0, outcome(Verdict::notJudged, 0, 0, 2),
       "set 1 of 2: warning: richness not judged (57 species at the end; 2 progress reports, 15 needed): run longer, "
       "raise IndFac"},
      {table, 1, outcome(Verdict::notJudged, 0, 0, 1),
       "set 2 of 2: warning: richness not judged (57 species at the end; 1 progress report, 15 needed): run longer, "
       "raise IndFac"},
  };
  for (const auto& c : cases) {
    const SweepTask& task = c.texts.plan->tasks[c.task];
    // The task is an index from 0, while its place in the message counts from 1.
    EXPECT_EQ(c.texts.messages->RichnessVerdict(task, static_cast<int32_t>(c.task + 1), c.outcome), c.line);
  }
  // No dynamics, no line.
  EXPECT_EQ(table.messages->RichnessVerdict(table.plan->tasks[0], 1, SetOutcome{}), std::nullopt);
}

TEST(RunMessages, AFailedTaskAndAStoppedRun) {
  const Texts texts;
  const std::vector<SweepTask>& tasks = texts.plan->tasks;
  std::ostringstream err;
  // Writes the message to the stream and also returns the exit status with the bare reason. The
  // place, 2, less one gives the 1 set said to be complete.
  const RunEnd failed = texts.messages->ReportTaskFailed(err, tasks[1], 2, "Number of individuals too large to place");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.why, "Number of individuals too large to place");
  EXPECT_EQ(err.str(),
            "varokin run: set 2 of 2 (p.csv row 2) failed: Number of individuals too large to place; the result files "
            "hold the 1 set before it, complete (the lines of the failed set were removed)\n");
  EXPECT_EQ(texts.messages->TaskFailed(tasks[0], 1, "why"),
            "set 1 of 2 (p.csv row 1, label 'wet') failed: why; the result files hold no set (the lines of the "
            "failed set were removed)");

  // The plan now holds the chosen task alone, so it is at the front and in place 1, yet the
  // message still calls it task 2 of 2. It also speaks of the part folder, not of the result
  // files.
  const Texts part([](RunOptions& o) { o.task = 2; });
  EXPECT_EQ(part.messages->TaskFailed(part.plan->tasks.front(), 1, "why"),
            "task 2 of 2 (set 2, replicate 1; p.csv row 2) failed: why; the part folder holds none of its lines and "
            "no part.json");

  std::ostringstream stopped;
  const RunEnd stop = texts.messages->ReportStopped(stopped, SIGTERM, 1);
  // By the shell's custom, 128 plus the signal's number, which is 15 for SIGTERM.
  EXPECT_EQ(stop.status, 143);
  EXPECT_EQ(stop.why, "stopped by SIGTERM");
  // The command to go on repeats the options of this run, so the values set in Texts appear in it.
  EXPECT_EQ(stopped.str(),
            "varokin run: stopped by SIGTERM; the result files hold the first 1 of 2 sets, complete; to go on: "
            "varokin run p.csv --out out --ending A --seed 5 --resume\n");
}

TEST(RunMessages, TheLinesOfTheRoutesAndOfAResumedRun) {
  const Texts texts;
  EXPECT_EQ(texts.messages->GoingOn(1), "going on with the run in --out 'out': 1 of 2 sets complete");
  EXPECT_EQ(texts.messages->StreamNotReached(1),
            "the 1 complete sets, run again, did not bring the random stream to the state the journal holds; the "
            "result files were left as they were");
  EXPECT_EQ(texts.messages->WorkersStarting(6, 2), "6 tasks, 2 at once, each in a process of its own");
  // The total is multiplied out before rounding: 4 times 3.5 is 14, not 4 times the 4 shown for
  // each. The last argument is the number that fits, as 10 / 3.5 is about 2.9.
  EXPECT_EQ(texts.messages->WorkersFitMemory(4, 3.5 * 1048576.0, 10.0 * 1048576.0, 2),
            "4 tasks at once would need about 14 MB of memory (4 MB each), 10 MB are available: running 2 at once");
  // The argument is in bytes; even a single one reads as 1, and 0 is kept for no memory at all.
  EXPECT_EQ(Megabytes(1.0), "1");
  EXPECT_EQ(Megabytes(0.0), "0");
}

}  // namespace
}  // namespace varokin
