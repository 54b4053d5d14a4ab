// The pipeline of one parameter set: every stage in its fixed order, the
// results of each handed to the set's recorder as they are made.
#pragma once

#include "dynamics/dynamics_observer.h"
#include "results/set_recorder.h"
#include "session/run_state.h"
#include "session/set_state.h"

namespace varokin {

// Runs the current set of state.settings: its SetState lives while the
// stages run and is gone when this returns (or the program ends within).
// A watcher, when given, is told what the dynamics report after the
// console and the recorder are (a scripted run's progress display).
// Returns what the set came to, as the recorder was told at its end.
SetOutcome RunPipeline(RunState& state, SetRecorder& recorder, DynamicsObserver* watcher = nullptr);

// The habitat values of the set, its habitat response (unless each species
// draws its own), the sample units and their lines.
void LayOutSet(RunSettings& settings, RandomStream& random, SetState& set, SetRecorder& recorder);

// The species of the set: for a generated community first its weight
// classes, then the weight-class line and the species table. False when the
// construction of the set stops (no occupied weight class, an unknown
// density-weight keyword).
bool AssignSetSpecies(RunSettings& settings, RandomStream& random, Console& console, SpeciesPool& pool,
                      SetRecorder& recorder);

// After the dynamics: per-species sample statistics, the assemblage and the
// total sample, and the species-area analysis.
void StatisticsStage(const RunSettings& settings, RandomStream& random, SpeciesPool& pool, SetState& set,
                     SetRecorder& recorder);

}  // namespace varokin
