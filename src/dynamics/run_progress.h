// The arithmetic of a run's progress: its goal of individuals handled, the
// test for a progress report and the event limit of one cycle. Counters are
// 64-bit and compared with the single-precision goal as real numbers.
#pragma once

#include <cstdint>

namespace varokin {

// TotalIndividuals x IndFac in single precision: the run ends once this many
// individuals have been handled.
float RunGoal(int64_t totalIndividuals, float IndFac);
bool GoalReached(int64_t individualsHandled, float goal);
// A report is due once a fiftieth of the goal has been handled since the last.
bool ReportDue(int64_t individualsHandled, int64_t lastReported, float goal);

// Thrown when one kind of event of a cycle passes the event limit; the run
// then returns at once.
struct EventLimitReached {};

// An event has just been counted in `counter`, a counter of the current
// cycle: more than 1.0e9 events of one kind in one cycle stop the dynamics.
// (1.0e9 is exact in single precision; the count is compared exactly, so
// 1,000,000,000 events pass and one more stops.) Inline, as every event
// checks it.
inline constexpr int64_t kEventLimit = 1000000000;
[[noreturn]] void StopAtEventLimit();
inline void CheckEventLimit(int64_t counter) {
  if (counter > kEventLimit) StopAtEventLimit();
}

}  // namespace varokin
