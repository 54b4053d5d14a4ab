// The fundamental biodiversity number theta of the neutral sampling theory,
// estimated from a community's species S and individuals N: under the Ewens
// sampling formula a community of N individuals holds on average
// E(theta, N) = sum over i = 0 .. N-1 of theta / (theta + i) species, and the
// estimate is the theta at which E equals S (its maximum-likelihood value).
#pragma once

#include <cstdint>
#include <optional>

namespace varokin {

// E(theta, N) for theta > 0 and N >= 1, to a few units of the last place
// whatever N: sums of up to a few dozen terms are added up, longer ones
// through the asymptotic series of the digamma function.
double EwensExpectedSpecies(double theta, int64_t N);

// N - E(theta, N): the individuals expected to belong to a species met
// before them when the community is drawn one individual after the other
// (the i-th starts a new species with chance theta / (theta + i)). Computed
// without the cancellation of N - E where E is close to N.
double EwensExpectedRepeats(double theta, int64_t N);

// The theta at which E(theta, N) = S: 0 for a single species (S = 1 < N),
// +infinity when every individual is a species of its own (S = N > 1);
// nothing when no theta is defined (N < 2, S < 1 or S > N).
std::optional<double> EwensTheta(int64_t S, int64_t N);

}  // namespace varokin
