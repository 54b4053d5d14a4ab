// The progress of a scripted run's set on standard error: the line before
// the dynamics, the bar on a terminal and the plain lines elsewhere, each
// drawn no more often than its interval.
#include "run/set_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "io/failure.h"

namespace varokin {
namespace {

struct Fixture {
  RunSettings settings;
  SpeciesPool pool;
  double now = 100.0;
  ProgressStyle style;
  std::ostringstream err;

  explicit Fixture(bool terminal) {
    settings.Areal = 12;
    settings.IndFac = 2.0f;
    pool.TotalIndividuals = 5000;
    style.terminal = terminal;
    style.clock = [this] { return now; };
  }
};

TEST(SetProgress, PlainLinesAtMostEveryFiveSeconds) {
  Fixture f(false);
  SetProgress progress(f.err, f.style, 2, 3, f.settings, f.pool);
  progress.CyclesStarting();
  for (const auto& [seconds, handled] : {std::pair{1.0, 500}, {4.9, 1000}, {5.0, 2500}, {9.0, 3000}, {70.0, 10002}}) {
    f.now = 100.0 + seconds;
    progress.CycleEnded(handled);
  }
  progress.RunFinished(RunTotals{});
  EXPECT_EQ(f.err.str(),
            "varokin run: set 2 of 3: grid 12 x 12 cells, 5000 individuals placed, 10000 individuals to handle\n"
            "varokin run: set 2 of 3: 2500 of 10000 individuals handled (25%), elapsed 0:00:05, about 0:00:15 left\n"
            "varokin run: set 2 of 3: 10002 of 10000 individuals handled (100%), elapsed 0:01:10, about 0:00:00 "
            "left\n");
}

TEST(SetProgress, OneBarRedrawnInPlaceOnATerminal) {
  Fixture f(true);
  SetProgress progress(f.err, f.style, 1, 1, f.settings, f.pool);
  progress.CyclesStarting();
  f.err.str("");
  for (const auto& [seconds, handled] : {std::pair{0.1, 100}, {0.5, 5000}, {3725.0, 7500}}) {
    f.now = 100.0 + seconds;
    progress.CycleEnded(handled);
  }
  progress.SpeciesLimitReached();
  EXPECT_EQ(f.err.str(),
            "\rset 1 of 1 [############............] 50%  5000/10000 individuals  elapsed 0:00:00  left 0:00:00\x1b[K"
            "\rset 1 of 1 [##################......] 75%  7500/10000 individuals  elapsed 1:02:05  left 0:20:41\x1b[K\n"
            "varokin run: set 1 of 1: the number of new species exceeded its maximum (5000) and ended the dynamics "
            "early\n");
}

TEST(SetProgress, ClockText) {
  EXPECT_EQ(ClockText(0.0), "0:00:00");
  EXPECT_EQ(ClockText(59.9), "0:00:59");
  EXPECT_EQ(ClockText(3600.0 * 27 + 61), "27:01:01");
  EXPECT_EQ(ClockText(-3.0), "0:00:00");
  // Times beyond any estimate are held at about a hundred million years.
  EXPECT_EQ(ClockText(1e300), "888888888888:53:20");
  EXPECT_EQ(ClockText(std::nan("")), "0:00:00");
}

// A goal beyond the 64-bit counters stops the set before its dynamics,
// instead of a run that never ends.
TEST(SetProgress, AGoalBeyondTheCountersStopsTheSet) {
  Fixture f(false);
  f.settings.IndFac = 1e16f;
  f.pool.TotalIndividuals = 3000;
  SetProgress progress(f.err, f.style, 1, 1, f.settings, f.pool);
  try {
    progress.CyclesStarting();
    ADD_FAILURE() << "the set went on";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(),
              "IndFac 1e+16 x the 3000 individuals placed makes 3e+19 individuals to handle, more than the program "
              "counts (9223372036854775807)");
  }
  f.settings.IndFac = 3e15f;  // 9e18: within
  SetProgress within(f.err, f.style, 1, 1, f.settings, f.pool);
  EXPECT_NO_THROW(within.CyclesStarting());
}

}  // namespace
}  // namespace varokin
