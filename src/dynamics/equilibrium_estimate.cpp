/*
 * Turns the settings and the size of the metacommunity into a forecast of the work, the species
 * number and the run time. EquilibriumSpecies picks a formula by speciation mode and rate and
 * labels its result expected, maximum or exact. The run time is computed from that species number,
 * so it comes last.
 */
#include "dynamics/equilibrium_estimate.h"

#include <cmath>

#include "base/counts.h"

namespace varokin {

namespace {

using Kind = EquilibriumEstimates::Kind;

struct Estimate {
  Kind kind;
  int64_t species;
};

// Point mutation at 0 < v < 1: 4 v^2 N^2 ln(1 + 1 / (2v)), in extended
// precision throughout.
int64_t PointMutationEquilibrium(int64_t totalIndividuals, float v) {
  const long double N = static_cast<long double>(totalIndividuals);
  const long double rate = static_cast<long double>(v);
  // With N = 1000 and v = 0.001 the factor is 4 and the logarithm ln(501), about 6.22, so the
  // result is 24.
  const long double twoV = 2.0L * rate;
  return TruncatedCount((N * (N * twoV * 2.0L * rate)) * std::log(1.0L / twoV + 1.0L));
}

Estimate EquilibriumSpecies(const RunSettings& p, int64_t totalIndividuals, float newSpeciesPerCycle) {
  const float v = p.SpecRate;
  if (p.SpecM == SpeciationMode::pointMutation) {
    if (v > 0.0f && v < 1.0f) return {Kind::expected, PointMutationEquilibrium(totalIndividuals, v)};
    // Rate 0 would divide by zero in the formula, so it is answered apart.
    if (v <= 0.0f) return {Kind::expected, p.Succ == StudyMode::main ? p.Species : 1};
    return {Kind::exact, p.Species};
  }
  if (p.SpecM == SpeciationMode::randomFission && v < 1.0f) {
    // An upper bound, as no extinctions are subtracted: 10 species and 0.5 new ones per cycle with
    // IndFac 100 give 60.
    return {Kind::maximum, TruncatedCount(static_cast<float>(p.Species) + newSpeciesPerCycle * p.IndFac)};
  }
  return {Kind::exact, p.Species};
}

// trunc(ln(N x IndFac) x q) seconds with q = S x (S x 0.001) in single
// precision; no time when N x IndFac is 0 or less.
int64_t RuntimeSeconds(int64_t totalIndividuals, float IndFac, int64_t species) {
  const float work = static_cast<float>(totalIndividuals) * IndFac;
  // The negated test also catches a NaN product, which then gives 0.
  if (!(work > 0.0f)) return 0;
  const float S = static_cast<float>(species);
  const float q = S * (S * 0.001f);
  const float logWork = static_cast<float>(std::log(static_cast<double>(work)));
  return TruncatedCount(logWork * q);
}

}  // namespace

EquilibriumEstimates EstimateEquilibrium(const RunSettings& settings, int64_t totalIndividuals,
                                         float newSpeciesPerCycle) {
  EquilibriumEstimates e;
  e.totalAbundance = totalIndividuals;
  e.individualsToHandle = TruncatedCount(static_cast<float>(totalIndividuals) * settings.IndFac);
  e.withSpeciation = settings.SpecRate > 0.0f;
  e.newSpeciesPerCycle = newSpeciesPerCycle;
  const Estimate estimate = EquilibriumSpecies(settings, totalIndividuals, newSpeciesPerCycle);
  e.kind = estimate.kind;
  e.speciesAtEquilibrium = estimate.species;
  e.runtimeSeconds = RuntimeSeconds(totalIndividuals, settings.IndFac, estimate.species);
  return e;
}

}  // namespace varokin
