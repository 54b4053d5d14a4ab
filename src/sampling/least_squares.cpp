/*
 * Solves the regression from the accumulated sums alone, without the points; both fits share one
 * solver, which returns no value when x has no spread.
 */
#include "sampling/least_squares.h"

#include <optional>

#include "base/single_precision.h"

namespace varokin {

namespace {

std::optional<LineFit> Line(const RegressionSums& sums, float count) {
  const float sxx = sums.xx - sums.x * sums.x / count;
  // Written as a negation so that NaN is rejected too, which a count of 0 produces through 0 / 0.
  if (!(sxx > 0.0f)) return std::nullopt;
  const float sxy = sums.xy - sums.x * sums.y / count;
  const float syy = sums.yy - sums.y * sums.y / count;
  LineFit fit;
  fit.slope = sxy / sxx;
  fit.intercept = sums.y / count - sums.x * fit.slope / count;
  if (syy * sxx > 0.0f) fit.r2 = sxy * sxy / (syy * sxx);
  return fit;
}

}  // namespace

LineFit FitLine(const RegressionSums& sums, float count) { return Line(sums, count).value_or(LineFit{}); }

LineFit FitPowerLaw(const RegressionSums& sums, float count) {
  std::optional<LineFit> fit = Line(sums, count);
  // Leaves before Exp, which would turn the intercept 0 into 1.
  if (!fit) return {};
  fit->intercept = Exp(fit->intercept);
  return *fit;
}

}  // namespace varokin
