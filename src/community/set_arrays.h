// The start of every set's construction: the console report of the pool,
// the per-set arrays and the species-table heading of the sample file.
#pragma once

#include "control/run_state.h"

namespace varokin {

// "Number of species: ... ; Number of individuals: ..." on the console.
void ReportPool(RunState& state);
// Sets SpeciesCapacity and allocates the set's cell grid, sample layout,
// habitat grid and species table; a set whose arrays would not fit into the
// machine's memory ends the program with a message naming the array.
void AllocateSetArrays(RunState& state);
void ReleaseSetArrays(RunState& state);
void WriteSampleSpeciesHeading(RunState& state);

}  // namespace varokin
