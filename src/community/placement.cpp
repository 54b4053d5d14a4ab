#include "community/placement.h"

#include <algorithm>
#include <cmath>

#include "community/habitat_generation.h"
#include "io/failure.h"
#include "io/stop_request.h"

namespace varokin {

namespace {

constexpr double kMostPerSpecies = 2147483647.0;  // individuals one species can have on the grid

// The target of species s as placement uses it: with maxD <= 0 divided by
// MinTarget, so the smallest positive target of the set becomes 1.
float PlacementTarget(const RunSettings& p, const SpeciesPool& pool, int32_t s) {
  const float target = pool.table[s].OrigInd;
  if (p.maxD > 0.0f) return target;
  return std::trunc(target / pool.MinTarget);
}

// Every species must fit the 32-bit counts of the grid; this is tested
// before anything is placed or drawn.
void CheckTargets(const RunSettings& p, const SpeciesPool& pool) {
  for (int32_t s = 1; s <= p.Species; ++s) {
    const float target = PlacementTarget(p, pool, s);
    if (!std::isfinite(target) || static_cast<double>(target) > kMostPerSpecies)
      throw Failure("Number of individuals too large to place");
  }
}

void PlaceSpecies(const RunSettings& p, RandomStream& random, SpeciesPool& pool, CellGrid& grid, const Habitat& habitat,
                  int32_t s) {
  SpeciesRow& row = pool.table[s];
  row.OrigInd = PlacementTarget(p, pool, s);
  int32_t placed = 0;
  if (p.GridHet == Heterogeneity::rnd) GenerateHabitatGrid(p, random, habitat.grid, habitat.terms);
  const float g = p.RndHet == Heterogeneity::rnd ? static_cast<float>(random.Gauss()) : habitat.response;
  const float areal = static_cast<float>(p.Areal);

  for (uint32_t drawn = 1; static_cast<float>(placed) < row.OrigInd; ++drawn) {
    // A stop asked for ends a placement of millions of individuals soon.
    if (drawn % 65536 == 0) ThrowIfStopRequested();
    const int32_t x = static_cast<int32_t>(areal * random.Uniform()) + 1;
    const int32_t y = static_cast<int32_t>(areal * random.Uniform()) + 1;
    // The clump is at least 1 and the habitat share at least 0; both are
    // whole numbers held as reals, since either may be large.
    double clump = std::round(g * p.Aggreg + p.Aggreg);
    if (!(clump >= 1.0)) clump = 1.0;
    double share = std::round(g * habitat.grid.at(x, y));
    if (!(share >= 0.0)) share = 0.0;
    const double reached = static_cast<double>(placed) + clump + share;
    if (static_cast<float>(reached) < row.OrigInd) {
      // reached stays below the target, which fits 32 bits.
      const int32_t step = static_cast<int32_t>(clump + share);
      grid.Add(s, x, y, step);
      placed += step;
      continue;
    }
    // The last cell drawn takes the remainder, so the species' cells sum to
    // its target truncated toward zero.
    const double remainder =
        static_cast<double>(row.OrigInd) - static_cast<double>(placed) + static_cast<double>(grid.Count(s, x, y));
    grid.Set(s, x, y, static_cast<int32_t>(std::trunc(remainder)));
    row.AssInd = row.OrigInd;
    return;
  }
  row.AssInd = static_cast<float>(placed);  // a target of 0 or less places nothing
}

}  // namespace

float DrawSetHabitatResponse(const RunSettings& p, RandomStream& random) {
  random.Uniform();  // drawn, not used by any result
  return p.RndHet == Heterogeneity::rnd ? 0.0f : static_cast<float>(random.Gauss());
}

void PlaceIndividuals(const RunSettings& p, RandomStream& random, SpeciesPool& pool, CellGrid& grid, Habitat habitat) {
  CheckTargets(p, pool);
  if (pool.TotalIndividuals <= 0) throw Failure{};  // the console program ends here without a message
  pool.Biomass = 0.0f;
  // With a grid drawn anew for every species, the first species' grid
  // replaces this one before anything reads it: only its draws count.
  if (p.GridHet == Heterogeneity::rnd && p.Species >= 1) {
    DrawHabitatGrid(p, random, habitat.terms);
  } else {
    GenerateHabitatGrid(p, random, habitat.grid, habitat.terms);
  }
  grid.Clear();
  grid.ExpectIndividuals(pool.TotalIndividuals);
  for (int32_t s = 1; s <= p.Species; ++s) PlaceSpecies(p, random, pool, grid, habitat, s);

  // The targets were divided: the community holds as many individuals as
  // were placed, and the dynamics must work with that number.
  if (p.maxD <= 0.0f) {
    int64_t placed = 0;
    for (int32_t s = 1; s <= p.Species; ++s) placed += grid.SpeciesTotal(s);
    pool.TotalIndividuals = placed;
  }
}

float AssemblageBiomass(const SpeciesTable& table, int32_t species) {
  float biomass = 0.0f;
  for (int32_t s = 1; s <= species; ++s) biomass = biomass + table[s].Weight * table[s].AssInd;
  return biomass;
}

}  // namespace varokin
