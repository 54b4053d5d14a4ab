// The theta estimate of the neutral sampling theory against values derived
// without the estimator's own arithmetic: closed forms of small
// communities, series expansions for huge ones, and long-double sums.
#include "sampling/ewens_theta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace varokin {
namespace {

// E(theta, N) and N - E by adding every term in long double.
long double DirectExpectedSpecies(long double theta, int64_t N) {
  long double sum = 0.0L;
  for (int64_t i = N - 1; i >= 0; --i) sum += theta / (theta + static_cast<long double>(i));
  return sum;
}
long double DirectExpectedRepeats(long double theta, int64_t N) {
  long double sum = 0.0L;
  for (int64_t i = N - 1; i >= 1; --i) sum += static_cast<long double>(i) / (theta + static_cast<long double>(i));
  return sum;
}

TEST(EwensTheta, EndsOfTheRange) {
  EXPECT_EQ(EwensTheta(1, 2), 0.0);
  EXPECT_EQ(EwensTheta(1, 1000000000000), 0.0);
  EXPECT_EQ(EwensTheta(2, 2), std::numeric_limits<double>::infinity());
  EXPECT_EQ(EwensTheta(1000000, 1000000), std::numeric_limits<double>::infinity());
  // No theta: a single individual fits every theta, and S cannot exceed N.
  EXPECT_EQ(EwensTheta(1, 1), std::nullopt);
  EXPECT_EQ(EwensTheta(0, 10), std::nullopt);
  EXPECT_EQ(EwensTheta(5, 4), std::nullopt);
  EXPECT_EQ(EwensTheta(1, 0), std::nullopt);
}

// Three and four individuals: E = S is a polynomial equation.
TEST(EwensTheta, SmallCommunitiesByTheirClosedForms) {
  const long double pi = std::numbers::pi_v<long double>;
  const struct {
    int64_t S, N;
    long double theta;
    const char* why;
  } cases[] = {
      // 1 + t/(t+1) + t/(t+2) = 2  <=>  t^2 = 2
      {2, 3, std::sqrt(2.0L), "sqrt 2"},
      // S = 2, N = 4: t^3 + 3t^2 - 3 = 0, t = s - 1 with s^3 - 3s - 1 = 0: s = 2 cos(pi / 9)
      {2, 4, 2.0L * std::cos(pi / 9.0L) - 1.0L, "2 cos(pi/9) - 1"},
      // S = 3, N = 4: t^3 - 11t - 12 = 0, by the trigonometric root of a depressed cubic
      {3, 4, 2.0L * std::sqrt(11.0L / 3.0L) * std::cos(std::acos(36.0L / 22.0L * std::sqrt(3.0L / 11.0L)) / 3.0L),
       "t^3 - 11t - 12"},
  };
  for (const auto& c : cases) {
    const std::optional<double> theta = EwensTheta(c.S, c.N);
    ASSERT_TRUE(theta) << c.why;
    EXPECT_NEAR(*theta, static_cast<double>(c.theta), 4e-16 * static_cast<double>(c.theta)) << c.why;
  }
}

// The expectation itself: theta 1 gives the harmonic number, whose
// asymptotic form ln N + gamma + 1/(2N) - 1/(12 N^2) + 1/(120 N^4) -
// 1/(252 N^6) holds to far below double precision for these N.
TEST(EwensTheta, ExpectationOfThetaOneIsTheHarmonicNumber) {
  const long double gamma = 0.577215664901532860606512090082402431L;
  for (const int64_t N : {int64_t{100}, int64_t{12345}, int64_t{1000000000}, int64_t{1000000000000}}) {
    const long double n = static_cast<long double>(N);
    const long double harmonic = std::log(n) + gamma + 1.0L / (2.0L * n) - 1.0L / (12.0L * n * n) +
                                 1.0L / (120.0L * std::pow(n, 4.0L)) - 1.0L / (252.0L * std::pow(n, 6.0L));
    EXPECT_NEAR(EwensExpectedSpecies(1.0, N), static_cast<double>(harmonic), 4e-16 * static_cast<double>(harmonic))
        << N;
  }
  // Sums short enough to add up, at thetas small and large.
  for (const double theta : {1e-6, 0.37, 31.9, 32.0, 1e4, 1e12}) {
    for (const int64_t N : {int64_t{2}, int64_t{64}, int64_t{65}, int64_t{5000}}) {
      const long double direct = DirectExpectedSpecies(theta, N);
      EXPECT_NEAR(EwensExpectedSpecies(theta, N), static_cast<double>(direct), 1e-15 * static_cast<double>(direct))
          << theta << " " << N;
      const long double repeats = DirectExpectedRepeats(theta, N);
      EXPECT_NEAR(EwensExpectedRepeats(theta, N), static_cast<double>(repeats), 1e-14 * static_cast<double>(repeats))
          << theta << " " << N;
    }
  }
}

// Every S of a community of 5000 individuals: the estimate rises with S and
// its expectation, added up term by term in long double, gives S back.
TEST(EwensTheta, EstimateGivesBackItsSpecies) {
  const int64_t N = 5000;
  double before = 0.0;
  for (int64_t S = 2; S < N; S += (S < 50 || S > N - 50) ? 1 : 97) {
    const double theta = *EwensTheta(S, N);
    EXPECT_GT(theta, before) << S;
    before = theta;
    EXPECT_NEAR(static_cast<double>(DirectExpectedSpecies(theta, N)), static_cast<double>(S),
                1e-12 * static_cast<double>(S))
        << S;
  }
}

// One individual short of a species each, in a huge community: N - E =
// sum_k (-1)^(k+1) P_k / theta^k with the power sums P_k = sum i^k, solved
// for theta by iteration in long double (theta is near N^2 / 2, so the
// series converges fast: the first term left out, P_6 / theta^5, is below
// 1e-17 from N = 10^6 on).
TEST(EwensTheta, AllButOneSpeciesOfItsOwnInAHugeCommunity) {
  for (const int64_t N : {int64_t{1000000}, int64_t{100000000}, int64_t{3000000000}}) {
    const long double n = static_cast<long double>(N);
    const long double m = n - 1.0L;
    const long double p1 = m * n / 2.0L;
    const long double p2 = m * n * (2.0L * m + 1.0L) / 6.0L;
    const long double p3 = p1 * p1;
    const long double p4 = m * n * (2.0L * m + 1.0L) * (3.0L * m * m + 3.0L * m - 1.0L) / 30.0L;
    const long double p5 = m * m * n * n * (2.0L * m * m + 2.0L * m - 1.0L) / 12.0L;
    long double theta = p1;
    for (int i = 0; i < 60; ++i) {
      theta =
          p1 - p2 / theta + p3 / (theta * theta) - p4 / (theta * theta * theta) + p5 / (theta * theta * theta * theta);
    }
    const std::optional<double> estimate = EwensTheta(N - 1, N);
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(*estimate, static_cast<double>(theta), 2e-15 * static_cast<double>(theta)) << N;
  }
}

// Two species among 10^12 individuals: theta (psi(theta + N) - psi(theta + 1)) = 1,
// with psi(theta + N) = ln N to 1e-12 and psi(1 + theta) = -gamma +
// sum_k (-1)^k zeta(k) theta^(k-1) (k from 2), solved by iteration.
TEST(EwensTheta, TwoSpeciesInATrillionIndividuals) {
  const long double gamma = 0.577215664901532860606512090082402431L;
  const long double zeta[] = {0.0L,
                              0.0L,
                              1.644934066848226436472415166646025189L,
                              1.202056903159594285399738161511449991L,
                              1.082323233711138191516003696541167903L,
                              1.036927755143369926331365486457034168L,
                              1.017343061984449139714517929790920528L,
                              1.008349277381922826839797549849796759L,
                              1.004077356197944339378685238508652466L,
                              1.002008392826082214417852769232412061L,
                              1.000994575127818085337145958900319017L,
                              1.000494188604119464558702282526469936L,
                              1.000246086553308048298637998047739671L};
  const int64_t N = 1000000000000;
  long double theta = 0.03L;
  for (int i = 0; i < 200; ++i) {
    long double psi = -gamma;
    for (int k = 2; k <= 12; ++k) psi += ((k % 2 == 0) ? 1.0L : -1.0L) * zeta[k] * std::pow(theta, k - 1);
    theta = 1.0L / (std::log(static_cast<long double>(N)) - psi);
  }
  const std::optional<double> estimate = EwensTheta(2, N);
  ASSERT_TRUE(estimate);
  EXPECT_NEAR(*estimate, static_cast<double>(theta), 1e-13 * static_cast<double>(theta));
}

}  // namespace
}  // namespace varokin
