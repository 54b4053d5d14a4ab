// The least-squares line y = intercept + slope x through accumulated sums,
// in single precision, as the species-area, endemics-area and scaling
// regressions compute it.
#pragma once

namespace varokin {

struct RegressionSums {
  float x = 0.0f;
  float y = 0.0f;
  float xx = 0.0f;
  float yy = 0.0f;
  float xy = 0.0f;
  void Add(float xi, float yi) {
    x = x + xi;
    y = y + yi;
    xx = xx + xi * xi;
    yy = yy + yi * yi;
    xy = xy + xi * yi;
  }
};

struct LineFit {
  float intercept = 0.0f;
  float slope = 0.0f;
  float r2 = 0.0f;  // 0 unless Syy Sxx > 0
};

// The line through sums of count points. Points that share one x (Sxx not
// above 0) give no line: intercept, slope and r2 all 0.
LineFit FitLine(const RegressionSums& sums, float count);

// The same line with its intercept exponentiated: the constant K of the
// power law y = K x^slope fitted on logarithms.
LineFit FitPowerLaw(const RegressionSums& sums, float count);

}  // namespace varokin
