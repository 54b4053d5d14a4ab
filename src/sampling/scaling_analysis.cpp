#include "sampling/scaling_analysis.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/single_precision.h"
#include "sampling/least_squares.h"

namespace varokin {

namespace {

// 32 classes of two entries each (odd: first diagonal, even: second),
// indexed from 1; more than any ruler length up to SampA needs.
constexpr size_t kScalingEntries = 64;

struct ScalingTable {
  std::array<int32_t, kScalingEntries + 1> rulerLengths{};
  std::array<float, kScalingEntries + 1> variances{};
  std::array<float, kScalingEntries + 1> surfaceLengths{};
  int32_t classes = 0;  // recorded
  int32_t started = 0;
};

// The two diagonals of the habitat grid, indexed from 1.
struct DiagonalProfiles {
  std::vector<float> d1;
  std::vector<float> d2;
};

DiagonalProfiles ReadProfiles(const HabitatGrid& habitat, int32_t areal) {
  DiagonalProfiles p{std::vector<float>(static_cast<size_t>(areal) + 1, 0.0f),
                     std::vector<float>(static_cast<size_t>(areal) + 1, 0.0f)};
  for (int32_t i = 1; i <= areal; ++i) {
    p.d1[static_cast<size_t>(i)] = habitat.at(i, i);
    p.d2[static_cast<size_t>(i)] = habitat.at(areal - i + 1, i);
  }
  return p;
}

// The increments |D(i) - D(i + r)| of one profile over the pairs of a class.
struct Increments {
  float mean = 0.0f;
  float squares = 0.0f;  // summed squared deviations from the mean
};

Increments MeasureIncrements(const std::vector<float>& d, int32_t r, int32_t sampA, int32_t pairs) {
  Increments inc;
  if (pairs < 2) return inc;  // a single pair gives means of 0
  float sum = 0.0f;
  for (int32_t i = 1; i + r <= sampA; i += r) {
    const int32_t j = i + r;
    sum = sum + std::fabs(d[static_cast<size_t>(i)] - d[static_cast<size_t>(j)]);
  }
  inc.mean = sum / static_cast<float>(pairs);
  for (int32_t i = 1; i + r <= sampA; i += r) {
    const int32_t j = i + r;
    const float dev = std::fabs(d[static_cast<size_t>(i)] - d[static_cast<size_t>(j)]) - inc.mean;
    inc.squares = inc.squares + dev * dev;
  }
  return inc;
}

// Ruler lengths 1, 2, 4, ... until a class has fewer than two pairs or a
// profile does not change over its pairs.
ScalingTable MeasureClasses(const DiagonalProfiles& p, int32_t sampA) {
  ScalingTable t;
  size_t e = 1;
  for (int32_t r = 1; r <= sampA; r *= 2) {
    ++t.started;
    const int32_t pairs = (sampA - 1) / r;
    const Increments inc1 = MeasureIncrements(p.d1, r, sampA, pairs);
    const Increments inc2 = MeasureIncrements(p.d2, r, sampA, pairs);
    if (pairs < 2 || inc1.mean == 0.0f || inc2.mean == 0.0f) break;
    const float K = static_cast<float>(pairs);
    t.rulerLengths[e] = t.rulerLengths[e + 1] = r;
    t.variances[e] = inc1.squares / K;
    t.variances[e + 1] = inc2.squares / K;
    t.surfaceLengths[e] = K * inc1.mean;
    t.surfaceLengths[e + 1] = K * inc2.mean;
    e += 2;
    ++t.classes;
  }
  return t;
}

// The regression of log variance and log surface length on log ruler length
// over the entries from the first informative class to the largest variance
// of the second diagonal.
ScalingSummary Regress(const ScalingTable& t) {
  const int32_t entries = 2 * t.classes;
  int32_t first = entries + 1;
  for (int32_t j = 2; j <= entries; j += 2) {
    if (t.variances[static_cast<size_t>(j)] > 1.0E-6f) {
      first = j - 1;
      break;
    }
  }
  float best = t.variances[2];
  int32_t last = t.started;
  for (int32_t j = first + 1; j <= entries; j += 2) {
    if (t.variances[static_cast<size_t>(j)] > best) {
      best = t.variances[static_cast<size_t>(j)];
      last = j;
    }
  }

  RegressionSums variance;
  RegressionSums surface;
  for (int32_t j = first; j <= last; ++j) {
    const auto at = static_cast<size_t>(j);
    if (!(t.variances[at] > 0.0f)) continue;
    const float x = Ln(static_cast<float>(t.rulerLengths[at]));
    variance.Add(x, Ln(t.variances[at]));
    surface.Add(x, Ln(t.surfaceLengths[at]));
  }
  ScalingSummary s;
  s.entries = last - first + 1;
  if (s.entries > 3 && variance.x > 0.0f) {
    const LineFit v = FitPowerLaw(variance, static_cast<float>(s.entries));
    const LineFit w = FitPowerLaw(surface, static_cast<float>(s.entries));
    s.varianceIntercept = v.intercept;
    s.varianceSlope = v.slope;
    s.surfaceIntercept = w.intercept;
    s.surfaceSlope = w.slope;
  }
  return s;
}

}  // namespace

HabitatScaling ScalingAnalysis(const RunSettings& settings, const HabitatGrid& habitat, int32_t superTerms) {
  DiagonalProfiles profiles = ReadProfiles(habitat, settings.Areal);
  const ScalingTable table = MeasureClasses(profiles, settings.SampA);
  HabitatScaling scaling;
  scaling.summary = Regress(table);
  scaling.summary.superTerms = superTerms;

  // Without a recorded class each list holds its entry 1, which is 0.
  scaling.listed = table.classes > 0 ? 2 * table.classes : 1;
  const auto end = static_cast<std::ptrdiff_t>(scaling.listed) + 1;
  scaling.rulerLengths.assign(table.rulerLengths.begin(), table.rulerLengths.begin() + end);
  scaling.variances.assign(table.variances.begin(), table.variances.begin() + end);
  scaling.surfaceLengths.assign(table.surfaceLengths.begin(), table.surfaceLengths.begin() + end);
  scaling.firstDiagonal = std::move(profiles.d1);
  scaling.secondDiagonal = std::move(profiles.d2);
  return scaling;
}

}  // namespace varokin
