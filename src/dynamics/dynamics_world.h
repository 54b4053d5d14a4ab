// What the dynamics of one set act on: the set's settings, the random
// stream, the species pool with its table, the cell grid, the mainland matrix
// of the mainland study, and the species rows in use, which speciation
// grows while the dynamics run.
#pragma once

#include <cstdint>

#include "base/cell_grid.h"
#include "base/mainland_matrix.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/species_pool.h"

namespace varokin {

struct DynamicsWorld {
  const RunSettings& settings;
  RandomStream& random;
  SpeciesPool& pool;
  CellGrid& grid;
  const MainlandMatrix& mainland;
  int32_t species;  // rows 1 .. species: the set's Species as the dynamics start, and each row speciation appends
};

}  // namespace varokin
