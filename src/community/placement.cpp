#include "community/placement.h"

#include <algorithm>
#include <cmath>

#include "base/program_end.h"
#include "community/habitat_generation.h"
#include "sampling/sample_units.h"

namespace varokin {

namespace {

constexpr double kMostPerSpecies = 2147483647.0;  // individuals one species can have on the grid

// The target of species s as placement uses it: with maxD <= 0 divided by
// MinTarget, so the smallest positive target of the set becomes 1.
float PlacementTarget(const RunState& state, int32_t s) {
  const float target = state.pool.table[s].OrigInd;
  if (state.settings.maxD > 0.0f) return target;
  return std::trunc(target / state.pool.MinTarget);
}

// Every species must fit the 32-bit counts of the grid; this is tested
// before anything is placed or drawn.
void CheckTargets(RunState& state) {
  for (int32_t s = 1; s <= state.settings.Species; ++s) {
    const float target = PlacementTarget(state, s);
    if (!std::isfinite(target) || static_cast<double>(target) > kMostPerSpecies) {
      state.console.FreeLine("Number of individuals too large to place");
      FinalEnd();
    }
  }
}

void PlaceSpecies(RunState& state, int32_t s) {
  const RunSettings& p = state.settings;
  SpeciesRow& row = state.pool.table[s];
  row.OrigInd = PlacementTarget(state, s);
  int32_t placed = 0;
  if (p.GridHet == Heterogeneity::rnd) GenerateHabitatGrid(state);
  if (p.RndHet == Heterogeneity::rnd) state.HabitatResponse = static_cast<float>(state.random.Gauss());
  const float g = state.HabitatResponse;
  const float areal = static_cast<float>(p.Areal);

  while (static_cast<float>(placed) < row.OrigInd) {
    const int32_t x = static_cast<int32_t>(areal * state.random.Uniform()) + 1;
    const int32_t y = static_cast<int32_t>(areal * state.random.Uniform()) + 1;
    // The clump is at least 1 and the habitat share at least 0; both are
    // whole numbers held as reals, since either may be large.
    double clump = std::round(g * p.Aggreg + p.Aggreg);
    if (!(clump >= 1.0)) clump = 1.0;
    double share = std::round(g * state.habitat.at(x, y));
    if (!(share >= 0.0)) share = 0.0;
    const double reached = static_cast<double>(placed) + clump + share;
    if (static_cast<float>(reached) < row.OrigInd) {
      // reached stays below the target, which fits 32 bits.
      const int32_t step = static_cast<int32_t>(clump + share);
      state.grid.Add(s, x, y, step);
      placed += step;
      continue;
    }
    // The last cell drawn takes the remainder, so the species' cells sum to
    // its target truncated toward zero.
    const double remainder =
        static_cast<double>(row.OrigInd) - static_cast<double>(placed) + static_cast<double>(state.grid.Count(s, x, y));
    state.grid.Set(s, x, y, static_cast<int32_t>(std::trunc(remainder)));
    row.AssInd = row.OrigInd;
    return;
  }
  row.AssInd = static_cast<float>(placed);  // a target of 0 or less places nothing
}

}  // namespace

void PlaceIndividuals(RunState& state) {
  const RunSettings& p = state.settings;
  SpeciesPool& pool = state.pool;
  CheckTargets(state);
  if (pool.TotalIndividuals <= 0) FinalEnd();
  pool.Biomass = 0.0f;
  GenerateHabitatGrid(state);
  state.grid.Clear();
  for (int32_t s = 1; s <= p.Species; ++s) PlaceSpecies(state, s);

  RedrawWindowOffset(state);
  std::fill(state.layout.OctaveTotals.begin(), state.layout.OctaveTotals.end(), 0);

  // The targets were divided: the community holds as many individuals as
  // were placed, and the dynamics must work with that number.
  if (p.maxD <= 0.0f) {
    int64_t placed = 0;
    for (int32_t s = 1; s <= p.Species; ++s) placed += state.grid.SpeciesTotal(s);
    pool.TotalIndividuals = placed;
  }
}

}  // namespace varokin
