/*
 * Sizes a speciation by drawing its founders, and fills the table row and grid cell of the new
 * species; the parent's count is left unchanged here.
 */
#include "dynamics/new_species.h"

#include <algorithm>

namespace varokin {

int32_t FounderCount(const RunSettings& settings, RandomStream& random, int32_t a) {
  if (settings.SpecM == SpeciationMode::pointMutation) return 1;
  // With a = 5, a deviate of 0.5 gives trunc(2.5) + 1 = 3; the cap below matters when the product
  // reaches a.
  const auto drawn = static_cast<int64_t>(random.Uniform() * static_cast<float>(a)) + 1;
  return static_cast<int32_t>(std::min<int64_t>(drawn, a));
}

void FoundSpecies(DynamicsWorld& world, DynamicsRun& run, int32_t slot, int32_t parent, Cell cell, int32_t founders) {
  SpeciesPool& pool = world.pool;
  ++run.SpeciesNumberCounter;
  if (slot == 0) slot = ++world.species;
  SpeciesRow& fresh = pool.table[slot];
  const SpeciesRow& origin = pool.table[parent];
  fresh.SpeNo = static_cast<float>(run.SpeciesNumberCounter);
  fresh.Genus = origin.Genus;
  fresh.Family = origin.Family;
  if (world.random.Uniform() < kGenusFactor) fresh.Genus = static_cast<float>(++pool.MaxGenus);
  if (world.random.Uniform() < kFamilyFactor) fresh.Family = static_cast<float>(++pool.MaxFamily);
  world.grid.Set(slot, cell.x, cell.y, founders);
  // A double step: the parent's weight enters it widened.
  const auto originWeight = static_cast<double>(origin.Weight);
  const auto weight = static_cast<float>(world.random.Gauss() * originWeight + originWeight);
  // A deviate of -1 or less would give no positive weight: parent 2 and deviate -1.5 give -1, so 2
  // is kept.
  fresh.Weight = weight > 0.0f ? weight : origin.Weight;
}

}  // namespace varokin
