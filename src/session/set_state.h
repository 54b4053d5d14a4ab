// The data of one parameter set: the cell grid, the habitat grid, the sample
// layout and the habitat values the placement works with. Made when the set
// starts and gone when it ends, so nothing of one set is left for the next.
#pragma once

#include <cstdint>

#include "base/cell_grid.h"
#include "base/habitat_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_pool.h"
#include "community/habitat_generation.h"

namespace varokin {

class SetState {
 public:
  // The arrays of the set for its Areal, Species and maxSa, once every one
  // has passed the memory check: a set whose arrays would not fit fails with
  // a message naming the array, before any is allocated. The pool's species
  // table gets its rows for the set.
  SetState(const RunSettings& settings, SpeciesPool& pool);
  // The same arrays for speciesCapacity species rows, without the check.
  SetState(const RunSettings& settings, int32_t speciesCapacity, SpeciesPool& pool);
  // Gives back the species table's rows and clears the pool's values of the
  // set.
  ~SetState();
  SetState(const SetState&) = delete;
  SetState& operator=(const SetState&) = delete;

  CellGrid grid;
  HabitatGrid habitat;
  SampleLayout layout;
  // What the habitat grids of the set are made with.
  HabitatTerms habitatTerms;
  // The response of the species to the habitat: one value for the set, unless
  // each species draws its own (RndHet "rnd").
  float HabitatResponse = 0.0f;

 private:
  SpeciesPool& pool_;
};

}  // namespace varokin
