/*
 * Fits one least-squares line to the tail of the series, then weighs the change along it against
 * the scatter about the mean to choose the verdict.
 */
#include "sampling/richness_trend.h"

#include <cmath>

namespace varokin {

RichnessTrend JudgeRichness(std::span<const double> times, std::span<const double> species) {
  RichnessTrend trend;
  const size_t n = species.size();
  trend.progressReports = static_cast<int32_t>(n);
  // Too few reports, or lists of unequal length, return with the verdict still notJudged and only
  // progressReports set.
  if (n < static_cast<size_t>(kJudgedReports) || times.size() != n) return trend;
  // 15 reports give 32 / 3 = 10, and 16 give 34 / 3 = 11.
  const size_t count = (2 * n + 2) / 3;  // the last two thirds, rounded up
  const std::span<const double> t = times.subspan(n - count);
  const std::span<const double> s = species.subspan(n - count);
  double meanT = 0.0;
  double meanS = 0.0;
  for (size_t i = 0; i < count; ++i) {
    meanT += t[i];
    meanS += s[i];
  }
  meanT /= static_cast<double>(count);
  meanS /= static_cast<double>(count);
  double sxx = 0.0;
  double sxy = 0.0;
  double syy = 0.0;
  for (size_t i = 0; i < count; ++i) {
    sxx += (t[i] - meanT) * (t[i] - meanT);
    sxy += (t[i] - meanT) * (s[i] - meanS);
    syy += (s[i] - meanS) * (s[i] - meanS);
  }
  trend.reports = static_cast<int32_t>(count);
  // Slope times the window's length in time; equal times leave sxx at 0 and count as no change.
  trend.change = sxx > 0.0 ? sxy / sxx * (t[count - 1] - t[0]) : 0.0;
  trend.spread = std::sqrt(syy / static_cast<double>(count - 1));
  // The spread includes the trend itself: ten evenly timed reports rising by 1 each give change 9
  // and spread about 3.03, and 9 > 6.06 passes.
  const bool beyondSpread = std::abs(trend.change) > 2.0 * trend.spread && std::abs(trend.change) >= 1.0;
  if (!beyondSpread) {
    trend.verdict = RichnessTrend::Verdict::levelledOff;
  } else {
    trend.verdict = trend.change > 0.0 ? RichnessTrend::Verdict::stillRising : RichnessTrend::Verdict::stillFalling;
  }
  return trend;
}

}  // namespace varokin
