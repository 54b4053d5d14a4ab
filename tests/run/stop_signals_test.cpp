// Stop signals noted for the next safe point, and the command that goes on
// with a stopped run.
#include "run/stop_signals.h"

#include <gtest/gtest.h>

#include "run/journal/resume_command.h"

namespace varokin {
namespace {

using Handler = void (*)(int);

Handler CurrentHandler(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(StopSignals, NotedWhileInstalledAndTheFormerHandlersRestored) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const Handler before = CurrentHandler(signal);
    {
      const StopSignals signals;
      EXPECT_EQ(StopSignals::Received(), 0);
      EXPECT_NO_THROW(StopSignals::StopIfAsked());
      ASSERT_EQ(raise(signal), 0);
      EXPECT_EQ(StopSignals::Received(), signal);
      try {
        StopAtCycleEnd().CycleEnded(0);
        ADD_FAILURE() << "no stop at the end of the cycle";
      } catch (const StopRequested& stop) {
        EXPECT_EQ(stop.signal, signal);
      }
      EXPECT_EQ(StoppedStatus(signal), signal == SIGINT ? 130 : 143);
    }
    EXPECT_EQ(CurrentHandler(signal), before);
  }
  // A signal the program was started to ignore stays ignored.
  const Handler before = CurrentHandler(SIGINT);
  signal(SIGINT, SIG_IGN);
  {
    const StopSignals signals;
    EXPECT_EQ(CurrentHandler(SIGINT), SIG_IGN);
  }
  signal(SIGINT, before);
}

// The program as invoked and every option the run needs to end as it would
// have.
TEST(ResumeCommand, TheSameRunWithResumeQuotedForTheShell) {
  struct Case {
    RunOptions options;
    std::string command;
  };
  RunOptions plain;
  plain.params = "runs/p.csv";
  plain.outDir = "out";
  plain.ending = "p";
  plain.seed = 42;
  RunOptions full = plain;
  full.params = "my runs/it's.csv";
  full.outDir = "/data/$HOME";
  full.ending = "wet";
  full.source = 'm';
  full.distribution = "d.txt";
  full.bodyWeights = true;
  full.matrix = "m.txt";
  full.initial = full.gridFile = full.noTables = true;
  full.engine = EngineKind::reference;
  full.sets = {2, 3, 7};
  full.force = true;
  RunOptions oneStream = plain;
  oneStream.oneStream = true;
  // A task goes on by the same command, which keeps a complete part and
  // runs a part begun again: no --resume, which a part never begun lacks
  // the journal for.
  RunOptions task = plain;
  task.replicates = 3;
  task.task = 5;
  RunOptions range = task;
  range.task.reset();
  range.taskRange = std::pair{11, 20};
  range.jobs = 0;
  RunOptions rangeOnFour = range;
  rangeOnFour.jobs = 4;
  RunOptions invoked = plain;
  invoked.program = "../build dir/varokin";
  invoked.replicates = 3;
  invoked.jobs = 4;
  invoked.report = true;
  for (const Case& c : {
           Case{task, "varokin run runs/p.csv --out out --seed 42 --replicates 3 --task 5"},
           Case{range, "varokin run runs/p.csv --out out --seed 42 --replicates 3 --task 11-20"},
           Case{rangeOnFour, "varokin run runs/p.csv --out out --seed 42 --replicates 3 --task 11-20 --jobs 4"},
           Case{plain, "varokin run runs/p.csv --out out --seed 42 --resume"},
           Case{full,
                "varokin run 'my runs/it'\\''s.csv' --out '/data/$HOME' --ending wet --source m --distribution d.txt "
                "--body-weights --matrix m.txt --initial --grid-file --no-tables --seed 42 --engine reference --sets "
                "2,3,7 --resume"},
           Case{oneStream, "varokin run runs/p.csv --out out --seed 42 --one-stream --resume"},
           Case{invoked,
                "'../build dir/varokin' run runs/p.csv --out out --seed 42 --replicates 3 --jobs 4 --report --resume"},
       }) {
    EXPECT_EQ(ResumeCommand(c.options), c.command);
  }
}

}  // namespace
}  // namespace varokin
