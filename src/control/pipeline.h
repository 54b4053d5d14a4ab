// The pipeline of one parameter set: every stage in its fixed order, the
// results of each handed to the set's recorder as they are made.
#pragma once

#include "control/run_state.h"
#include "results/set_recorder.h"

namespace varokin {

void RunPipeline(RunState& state, SetRecorder& recorder);

// The habitat values of the set, its habitat response (unless each species
// draws its own), the sample units and their lines.
void LayOutSet(RunState& state, SetRecorder& recorder);

// The species of the set: for a generated community first its weight
// classes, then the weight-class line and the species table. False when the
// construction of the set stops (no occupied weight class, an unknown
// density-weight keyword).
bool AssignSetSpecies(RunState& state, SetRecorder& recorder);

// After the dynamics: per-species sample statistics, the assemblage and the
// total sample, and the species-area analysis.
void StatisticsStage(RunState& state, SetRecorder& recorder);

// Sets SpeciesCapacity and allocates the set's cell grid, sample layout,
// habitat grid and species table, once they have passed the memory check.
void AllocateSetArrays(RunState& state);
void ReleaseSetArrays(RunState& state);

}  // namespace varokin
