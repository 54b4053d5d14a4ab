#include "dynamics/equilibrium_estimate.h"

#include <cmath>
#include <string>

#include "base/counts.h"
#include "io/field_format.h"

namespace varokin {

namespace {

struct Estimate {
  const char* label;
  int64_t species;
};

constexpr const char* kExpected = "Expected number of species at equlibrium: ";
constexpr const char* kExact = "Number of species at equilibrium: ";
constexpr const char* kMaximum = "Maximum number of species at equilibrium: ";

// Point mutation at 0 < v < 1: 4 v^2 N^2 ln(1 + 1 / (2v)), in extended
// precision throughout.
int64_t PointMutationEquilibrium(int64_t totalIndividuals, float v) {
  const long double N = static_cast<long double>(totalIndividuals);
  const long double rate = static_cast<long double>(v);
  const long double twoV = 2.0L * rate;
  return TruncatedCount((N * (N * twoV * 2.0L * rate)) * std::log(1.0L / twoV + 1.0L));
}

Estimate EquilibriumSpecies(const RunState& state, float newSpeciesPerCycle) {
  const RunSettings& p = state.settings;
  const float v = p.SpecRate;
  if (p.SpecM == SpeciationMode::pointMutation) {
    if (v > 0.0f && v < 1.0f) return {kExpected, PointMutationEquilibrium(state.pool.TotalIndividuals, v)};
    if (v <= 0.0f) return {kExpected, p.Succ == StudyMode::main ? p.Species : 1};
    return {kExact, p.Species};
  }
  if (p.SpecM == SpeciationMode::randomFission && v < 1.0f) {
    return {kMaximum, TruncatedCount(static_cast<float>(p.Species) + newSpeciesPerCycle * p.IndFac)};
  }
  return {kExact, p.Species};
}

// trunc(ln(N x IndFac) x q) seconds with q = S x (S x 0.001) in single
// precision; no time when N x IndFac is 0 or less.
int64_t RuntimeSeconds(int64_t totalIndividuals, float IndFac, int64_t species) {
  const float work = static_cast<float>(totalIndividuals) * IndFac;
  if (!(work > 0.0f)) return 0;
  const float S = static_cast<float>(species);
  const float q = S * (S * 0.001f);
  const float logWork = static_cast<float>(std::log(static_cast<double>(work)));
  return TruncatedCount(logWork * q);
}

}  // namespace

void EstimateEquilibrium(RunState& state, float newSpeciesPerCycle) {
  const RunSettings& p = state.settings;
  const int64_t N = state.pool.TotalIndividuals;
  Console& console = state.console;
  console.Line("Total abundance: " + I(N, 9) +
               ", Individuals to be handled: " + I(TruncatedCount(static_cast<float>(N) * p.IndFac), 9));
  if (p.SpecRate > 0.0f) console.Line("Mean number of new species per cycle: " + F(newSpeciesPerCycle, 7, 3));

  const Estimate estimate = EquilibriumSpecies(state, newSpeciesPerCycle);
  console.Line(estimate.label + I(estimate.species, 6));

  const int64_t t = RuntimeSeconds(N, p.IndFac, estimate.species);
  const int64_t h = t / 3600;
  const int64_t m = t / 60 - 60 * h;
  const int64_t s = t - 60 * m - 3600 * h;
  console.Line("Estimated runtime of program assuming equilibrium conditions: " + I(h, 4) + "hh" + I(m, 3) + "min" +
               I(s, 3) + "sec");
}

}  // namespace varokin
