// The species-table side of speciation: how many founders a new species
// takes from its parent, and the row a new species of probabilistic
// speciation gets (number, genus, family, weight).
#pragma once

#include <cstdint>

#include "base/random_stream.h"
#include "base/run_settings.h"
#include "dynamics/dispersal.h"
#include "dynamics/dynamics_world.h"
#include "dynamics/run_counters.h"

namespace varokin {

// Founders taken from a parent with `a` individuals in the cell: 1 by point
// mutation (SpecM "p"), else trunc(u x a) + 1 by random fission, never more
// than a.
int32_t FounderCount(const RunSettings& settings, RandomStream& random, int32_t a);

// A new species of probabilistic speciation in row `slot` (0: a new row at
// the end of the table) with `founders` individuals in `cell`, descended
// from species row `parent`: its number, its genus and family (each new with
// its probability) and its weight.
void FoundSpecies(DynamicsWorld& world, DynamicsRun& run, int32_t slot, int32_t parent, Cell cell, int32_t founders);

}  // namespace varokin
