/*
 * Compares 64-bit counts of individuals handled with a single-precision goal.
 */
#include "dynamics/run_progress.h"

namespace varokin {

namespace {
constexpr float kReportDivisions = 50.0f;
}  // namespace

float RunGoal(int64_t totalIndividuals, float IndFac) { return static_cast<float>(totalIndividuals) * IndFac; }

bool GoalReached(int64_t individualsHandled, float goal) { return static_cast<float>(individualsHandled) >= goal; }

// The counts are subtracted as integers before conversion, so a small step stays exact late in a
// long run. A goal of 5,000 makes every 100 due.
bool ReportDue(int64_t individualsHandled, int64_t lastReported, float goal) {
  return static_cast<float>(individualsHandled - lastReported) >= goal / kReportDivisions;
}

void StopAtEventLimit() { throw EventLimitReached{}; }

}  // namespace varokin
