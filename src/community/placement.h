// Placement of the individuals of every species on the cell grid, in clumps
// at random cells, with the habitat share of each cell.
#pragma once

#include <cstdint>

#include "base/cell_grid.h"
#include "base/habitat_grid.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/species_pool.h"
#include "community/habitat_generation.h"

namespace varokin {

// The habitat of the set as placement sees it: the grid, the terms its
// grids are made with, and the set's response of the species to the habitat
// (with RndHet "rnd" each species draws its own instead).
struct Habitat {
  HabitatGrid& grid;
  HabitatTerms terms;
  float response = 0.0f;
};

// The draws of the set's habitat response, before the sample layout: one
// uniform value of no further use, then the response itself unless each
// species draws its own (then 0, which no species uses).
float DrawSetHabitatResponse(const RunSettings& p, RandomStream& random);

// Checks the targets and TotalIndividuals (a target beyond 32 bits fails with
// a message, a set without individuals without one), generates the habitat
// grid and places every species (filling AssInd). With maxD <= 0 the targets are
// first divided by MinTarget, and TotalIndividuals then becomes the number of
// individuals placed.
void PlaceIndividuals(const RunSettings& p, RandomStream& random, SpeciesPool& pool, CellGrid& grid, Habitat habitat);

// Weight x AssInd summed over species rows 1 .. species, in row order.
float AssemblageBiomass(const SpeciesTable& table, int32_t species);

}  // namespace varokin
