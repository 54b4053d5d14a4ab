// The engine's speciation step. Refill speciation (SpecRate 1 or
// more) gives the row of every species that died out to a new species at
// once; probabilistic speciation (0 < SpecRate < 1) makes new species with
// the speciation probability per birth, in free rows or new rows.
#include <algorithm>

#include "dynamics/engine_rules.h"
#include "dynamics/new_species.h"

namespace varokin {

bool EngineRules::Speciation() {
  const float rate = world_.settings.SpecRate;
  if (rate <= 0.0f) return true;
  if (rate >= 1.0f) {
    RefillSpeciation();
    return true;
  }

  for (int32_t s = Species(); s >= 1; --s) {
    if (world_.grid.SpeciesTotal(s) == 0) world_.pool.table[s].SpeNo = 0.0f;
  }
  // A cycle in which fewer than one new species is expected gets one extra
  // event with probability speciationBirths x SpecRate.
  const float expected = static_cast<float>(run_.speciationBirths) * rate;
  int64_t k = 1;
  const float u = world_.random.Uniform();
  if (run_.NewSpeciesPerCycle < 1.0f && expected > u) k = 0;
  for (; expected >= static_cast<float>(k); ++k) {
    const EventEnd end = SpeciationEvent();
    if (end == EventEnd::tableFull) return false;
    if (end == EventEnd::gridEmpty) return true;
  }
  return true;
}

void EngineRules::RefillSpeciation() {
  const int32_t species = Species();
  const int64_t areal = world_.settings.Areal;
  const int64_t pickBound = 1000 * areal * areal;
  for (int32_t s = species; s >= 1; --s) {
    if (world_.grid.SpeciesTotal(s) != 0) continue;
    if (world_.grid.GridTotal() == 0) return;
    world_.random.Uniform();  // drawn, of no further use

    // Every tally of this species' search repeats the mode and row of the
    // tally and pick before it.
    const TallyMode mode = list_->LastMode();
    const int32_t p = list_->LastPick();
    Cell cell;
    int64_t trials = 0;
    do {
      cell = UniformCell(world_.settings.Areal, world_.random);
      trials = 0;
      Tally(cell, mode, p);
    } while (list_->CellTotal() == 0.0f);
    int32_t row = list_->Pick(world_.random);
    while (true) {
      if (trials >= pickBound) return;
      if (ValidRemoval(row, cell)) break;
      ++trials;
      Tally(cell, mode, p);
      row = list_->Pick(world_.random);
    }

    const int32_t parent = list_->SpeciesAt(row);
    const int32_t a = world_.grid.Count(parent, cell.x, cell.y);
    const int32_t founders = FounderCount(world_.settings, world_.random, a);
    world_.grid.Set(parent, cell.x, cell.y, a - founders);
    ++run_.RefillCounter;
    world_.pool.table[s].SpeNo = static_cast<float>(species + run_.RefillCounter);
    world_.grid.Set(s, cell.x, cell.y, founders);
  }
}

EngineRules::EventEnd EngineRules::SpeciationEvent() {
  int32_t slot = 0;
  for (int32_t s = Species(); s >= 1; --s) {
    if (world_.pool.table[s].SpeNo == 0.0f) {
      slot = s;
      break;
    }
  }
  const int32_t rows = std::min(world_.pool.table.Capacity(), world_.grid.SpeciesCapacity());
  if (slot == 0 && Species() >= rows) return EventEnd::tableFull;
  if (world_.grid.GridTotal() == 0) return EventEnd::gridEmpty;

  const int64_t areal = world_.settings.Areal;
  const int64_t pickBound = 100 * areal * areal;
  Cell cell;
  int32_t row = 0;
  bool picked = false;
  while (!picked) {
    cell = UniformCell(world_.settings.Areal, world_.random);
    Tally(cell, TallyMode::full, 0);
    if (list_->CellTotal() == 0.0f) continue;
    for (int64_t trials = 1;; ++trials) {
      row = list_->Pick(world_.random);
      if (trials >= pickBound) break;  // another cell
      if (ValidRemoval(row, cell)) {
        picked = true;
        break;
      }
      Tally(cell, TallyMode::full, 0);
    }
  }

  const int32_t parent = list_->SpeciesAt(row);
  const int32_t a = world_.grid.Count(parent, cell.x, cell.y);
  const int32_t founders = FounderCount(world_.settings, world_.random, a);
  world_.grid.Set(parent, cell.x, cell.y, a - founders);
  FoundSpecies(world_, run_, slot, parent, cell, founders);
  return EventEnd::made;
}

}  // namespace varokin
