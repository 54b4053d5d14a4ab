// Body weights, target numbers, genera and families of the species.
#pragma once

#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/species_pool.h"
#include "io/console.h"

namespace varokin {

// Fills the species table from the weight classes (a generated community,
// whose weight classes are filled already) or from the rank-order table.
// False when the construction of the set stops at an unknown density-weight
// keyword; the set then goes on with the scaling analysis of the habitat.
bool AssignSpecies(const RunSettings& p, RandomStream& random, Console& console, SpeciesPool& pool);

}  // namespace varokin
