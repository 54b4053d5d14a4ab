/*
 * Fills the habitat grid of a set by repeated midpoint displacement or by summing periodic terms.
 * PrepareHabitatTerms runs once per set, and its result goes with every later call that makes or
 * merely draws a grid. Both generators take a null grid to mean that the random stream advances
 * but no cell is written. The generating and the drawing entry points therefore share one loop
 * structure, and later draws of the set don't depend on which was called.
 */
#include "community/habitat_generation.h"

#include <cmath>

#include "base/single_precision.h"
#include "io/stop_request.h"

namespace varokin {

namespace {

constexpr int32_t kMaxSuperTerms = 20;
constexpr float kPi = 3.14159f;  // the constant of the "super" grid, as written

}  // namespace

HabitatTerms PrepareHabitatTerms(const RunSettings& p) {
  if (p.FracM != FractalMethod::rmd) return HabitatTerms{SuperTermsFor(p.Areal, p.Scale1)};
  const float exponent = 3.0f - p.Scale1;
  return HabitatTerms{SuperTermsFor(p.Areal, exponent), exponent};
}

// Side 100 with scale1 2 gives 4.605 / 0.693 = 6.64, truncated to 6, so 7 terms.
int32_t SuperTermsFor(int32_t areal, float scale1) {
  // The negated test also sends a NaN scale1 here. At exactly 1 the logarithm below would be a
  // zero divisor.
  if (!(scale1 > 1.0f) || areal < 1) return 1;  // a side below 1 has no logarithm
  const float ratio = Ln(static_cast<float>(areal)) / Ln(scale1);
  if (ratio >= static_cast<float>(kMaxSuperTerms)) return kMaxSuperTerms;
  return static_cast<int32_t>(ratio) + 1;
}

void GenerateHabitatGrid(const RunSettings& p, RandomStream& random, HabitatGrid& grid, const HabitatTerms& terms) {
  if (p.FracM == FractalMethod::rmd) MidpointGrid(p, random, &grid, terms.midpointExponent);
  if (p.FracM == FractalMethod::super) SuperpositionGrid(p, random, &grid, terms.superTerms);
}

void DrawHabitatGrid(const RunSettings& p, RandomStream& random, const HabitatTerms& terms) {
  if (p.FracM == FractalMethod::rmd) MidpointGrid(p, random, nullptr, terms.midpointExponent);
  if (p.FracM == FractalMethod::super) SuperpositionGrid(p, random, nullptr, terms.superTerms);
}

void MidpointGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid, float exponent) {
  const int32_t areal = p.Areal;
  if (grid != nullptr) grid->Clear();
  float s = p.Scale2;
  // s shrinks by sqrt(2^H) at every pass, H the exponent of the set.
  const float twoToH = static_cast<float>(std::pow(2.0, static_cast<double>(exponent)));
  const float shrink = static_cast<float>(std::sqrt(static_cast<double>(twoToH)));
  // L runs 5, 3, 2 for a side of 5, giving squares of side 4, 2 and 1: one, then 4, then 16 draws.
  for (int32_t L = areal; L > 1; L = (L + 1) / 2) {
    const int32_t side = L - 1;
    const float half = static_cast<float>(side) / 2.0f;
    // Squares of side L - 1 cells from (i, j); on a grid of 2^k + 1 cells
    // they tile the grid exactly, on any other grid none reaches outside.
    for (int32_t i = 1; i + side <= areal; i += side) {
      ThrowIfStopRequested();
      for (int32_t j = 1; j + side <= areal; j += side) {
        // The skip sits inside the same loops, so it happens once per square, just as Gauss does
        // when a grid is filled.
        if (grid == nullptr) {
          random.SkipGauss();
          continue;
        }
        const double g = random.Gauss();
        // An odd side truncates toward the lower cell. At side 1 the target is the square's own
        // corner (i, j), which is why the corners are summed before the write.
        const int32_t mx = static_cast<int32_t>(static_cast<float>(i) + half);
        const int32_t my = static_cast<int32_t>(static_cast<float>(j) + half);
        const float corners =
            grid->at(i + side, j + side) + grid->at(i, j) + grid->at(i + side, j) + grid->at(i, j + side);
        grid->at(mx, my) = static_cast<float>(static_cast<double>(corners / 4.0f) + g * static_cast<double>(s));
      }
    }
    s = s / shrink;
  }
  if (grid == nullptr) return;
  // A cell that no square wrote is still 0 and ends at 3 * Scale2. With Scale2 0.5, a value of 0.2
  // becomes 1.5 + 1.5 * 0.2 = 1.8.
  const float level = 3.0f * p.Scale2;
  for (int32_t x = 1; x <= areal; ++x) {
    for (int32_t y = 1; y <= areal; ++y) grid->at(x, y) = level + 3.0f * p.Scale2 * grid->at(x, y);
  }
}

void SuperpositionGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid, int32_t superTerms) {
  const int32_t areal = p.Areal;
  if (grid != nullptr) grid->Clear();
  for (int32_t y = 1; y <= areal; ++y) {
    ThrowIfStopRequested();
    // One draw serves a whole line of constant y, and it precedes the null test so both modes
    // consume areal draws. The inner cast leaves a whole number: a draw of 0.5 gives 1.57, hence
    // phase 1.
    const float phase = static_cast<float>(static_cast<int32_t>(random.Uniform() * kPi));
    if (grid == nullptr) continue;
    for (int32_t x = 1; x <= areal; ++x) {
      const float t = static_cast<float>(2 * x) * kPi / static_cast<float>(areal) - phase;
      float value = 0.0f;
      // Term n has frequency Scale2^n and is divided by Scale1^(n-1), so with Scale1 2 the
      // successive weights are AreaHet, AreaHet / 2 and AreaHet / 4.
      for (int32_t n = 1; n <= superTerms; ++n) {
        const float a = Power(p.Scale2, n);
        const float r = Power(p.Scale1, n - 1);
        const double at = static_cast<double>(a * t);
        const float v = static_cast<float>(std::sin(at)) + static_cast<float>(std::cos(at));
        value = value + v * p.AreaHet / r;
      }
      grid->at(x, y) = std::fabs(value);
    }
  }
}

}  // namespace varokin
