// What the dynamics of one set act on: the settings (speciation adds species
// rows), the random stream, the species pool with its table, the cell grid
// and the mainland matrix of the mainland study.
#pragma once

#include "base/cell_grid.h"
#include "base/mainland_matrix.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/species_pool.h"

namespace varokin {

struct DynamicsWorld {
  RunSettings& settings;
  RandomStream& random;
  SpeciesPool& pool;
  CellGrid& grid;
  const MainlandMatrix& mainland;
};

}  // namespace varokin
