#include "sampling/ewens_theta.h"

#include <array>
#include <cmath>
#include <limits>

namespace varokin {

namespace {

// Sums of at most this many terms are added up term by term.
constexpr int64_t kDirectTerms = 64;
// The asymptotic series is used from this argument on; the first omitted
// term, 691 / 32760 z^-12, is then below 2e-20.
constexpr double kAsymptoticFrom = 32.0;

// The coefficients c_k of z^-2k in psi(z) = ln z - 1/(2z) - sum c_k z^-2k
// (c_k = B_2k / 2k with the Bernoulli numbers B_2k).
constexpr std::array<double, 5> kDigammaCoefficients = {1.0 / 12.0, -1.0 / 120.0, 1.0 / 252.0, -1.0 / 240.0,
                                                        1.0 / 132.0};

// sum over k of c_k (x^-2k - (x + n)^-2k), with u = n / x; each difference
// as x^-2k (1 - (1 + u)^-2k), which keeps its digits when n is small
// against x.
double CoefficientDifferences(double x, double u) {
  const double lnRatio = std::log1p(u);
  double sum = 0.0;
  for (size_t k = 0; k < kDigammaCoefficients.size(); ++k) {
    const double power = 2.0 * static_cast<double>(k + 1);
    sum += kDigammaCoefficients[k] * std::pow(x, -power) * -std::expm1(-power * lnRatio);
  }
  return sum;
}

// psi(x + n) - psi(x) = sum over i = 0 .. n-1 of 1 / (x + i), for
// x >= kAsymptoticFrom.
double DigammaDifference(double x, double n) {
  const double u = n / x;
  return std::log1p(u) + 0.5 / x * (u / (1.0 + u)) + CoefficientDifferences(x, u);
}

// sum over i = 0 .. n-1 of 1 / (x + i), for x > 0 and n >= 1.
double ReciprocalSum(double x, int64_t n) {
  if (n <= kDirectTerms) {
    double sum = 0.0;
    for (int64_t i = n - 1; i >= 0; --i) sum += 1.0 / (x + static_cast<double>(i));  // the small terms first
    return sum;
  }
  // The first terms one by one, until the asymptotic series holds.
  int64_t shift = 0;
  double head = 0.0;
  while (x + static_cast<double>(shift) < kAsymptoticFrom) head += 1.0 / (x + static_cast<double>(shift++));
  return head + DigammaDifference(x + static_cast<double>(shift), static_cast<double>(n - shift));
}

// u - ln(1 + u) for u > 0, by its series where the subtraction would lose
// digits.
double LinearMinusLog(double u) {
  if (u > 0.5) return u - std::log1p(u);
  double sum = 0.0;
  double power = -u;
  for (int j = 2; j < 80; ++j) {
    power *= -u;  // (-u)^j
    const double term = power / j;
    sum += term;
    if (std::abs(term) < 1e-18 * sum) break;
  }
  return sum;
}

}  // namespace

double EwensExpectedSpecies(double theta, int64_t N) { return theta * ReciprocalSum(theta, N); }

double EwensExpectedRepeats(double theta, int64_t N) {
  if (N <= kDirectTerms) {
    double sum = 0.0;
    for (int64_t i = N - 1; i >= 1; --i) sum += static_cast<double>(i) / (theta + static_cast<double>(i));
    return sum;
  }
  // Below kAsymptoticFrom, E is far from N (E(32, 65) < 25), so N - E keeps
  // its digits.
  if (theta < kAsymptoticFrom) return static_cast<double>(N) - EwensExpectedSpecies(theta, N);
  // theta (psi(theta + N) - psi(theta)) subtracted from N term by term:
  // N - theta ln(1 + u) = theta (u - ln(1 + u)) with u = N / theta.
  const double u = static_cast<double>(N) / theta;
  return theta * LinearMinusLog(u) - 0.5 * (u / (1.0 + u)) - theta * CoefficientDifferences(theta, u);
}

std::optional<double> EwensTheta(int64_t S, int64_t N) {
  if (N < 2 || S < 1 || S > N) return std::nullopt;
  if (S == 1) return 0.0;
  if (S == N) return std::numeric_limits<double>::infinity();
  const double species = static_cast<double>(S);
  const double individuals = static_cast<double>(N);
  // E - 1 <= theta (1 + ln N) and E >= N theta / (theta + N - 1) bracket the
  // root.
  double low = (species - 1.0) / (1.0 + std::log(individuals));
  double high = species * (individuals - 1.0) / (individuals - species);
  // The smaller of E and N - E is matched, which keeps the root's digits
  // when S is close to N; both are monotone in theta.
  const bool fewSpecies = 2 * S <= N;
  auto below = [&](double theta) {
    return fewSpecies ? EwensExpectedSpecies(theta, N) < species
                      : EwensExpectedRepeats(theta, N) > individuals - species;
  };
  // Bisection of ln theta, until the two ends are neighbouring doubles.
  for (int step = 0; step < 400; ++step) {
    const double middle = std::sqrt(low) * std::sqrt(high);
    if (!(middle > low && middle < high)) break;
    (below(middle) ? low : high) = middle;
  }
  return std::sqrt(low) * std::sqrt(high);
}

}  // namespace varokin
