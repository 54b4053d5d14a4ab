#include "dynamics/run_progress.h"

namespace varokin {

namespace {
constexpr float kReportDivisions = 50.0f;
// 1.0e9 is exact in single precision; the count is compared exactly, so
// 1,000,000,000 events pass and one more stops.
constexpr int64_t kEventLimit = 1000000000;
}  // namespace

float RunGoal(int64_t totalIndividuals, float IndFac) { return static_cast<float>(totalIndividuals) * IndFac; }

bool GoalReached(int64_t individualsHandled, float goal) { return static_cast<float>(individualsHandled) >= goal; }

bool ReportDue(int64_t individualsHandled, int64_t lastReported, float goal) {
  return static_cast<float>(individualsHandled - lastReported) >= goal / kReportDivisions;
}

void CheckEventLimit(int64_t counter) {
  if (counter > kEventLimit) throw EventLimitReached{};
}

}  // namespace varokin
