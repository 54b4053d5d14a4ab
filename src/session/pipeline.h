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
// The stages read the settings; what they return that the set runs with from
// then on goes into them here: the species of a distribution file, the
// weight classes as adjusted to the species, the species the dynamics leave.
// A watcher, when given, is told what the dynamics report after the
// console and the recorder are (a scripted run's progress display).
//
// The set leaves its settings as the parameters the next set is read into,
// so a batch line that stops early keeps what this set ran with: its derived
// values (minD a count, the capped sample sizes, a file source's columns),
// what its stages changed, and for an "rmd" habitat the exponent H = 3 -
// Scale1 in place of the dimension. Returns what the set came to, as the
// recorder was told at its end.
SetOutcome RunPipeline(RunState& state, SetRecorder& recorder, DynamicsObserver* watcher = nullptr);

// The terms of the set's habitat grids, its habitat response (unless each
// species draws its own), the sample units and their lines.
void LayOutSet(const RunSettings& p, RandomStream& random, SetState& set, SetRecorder& recorder);

// The species of the set: for a generated community first its weight
// classes (by Class, SWDmy and SWDStD as adjusted to its species), then the
// weight-class line and the species table. False when the construction of
// the set stops (no occupied weight class, an unknown density-weight
// keyword).
bool AssignSetSpecies(const RunSettings& p, RandomStream& random, Console& console, SpeciesPool& pool,
                      SetRecorder& recorder);

// After the dynamics: per-species sample statistics, the assemblage and the
// total sample, and the species-area analysis.
void StatisticsStage(const RunSettings& p, RandomStream& random, SpeciesPool& pool, SetState& set,
                     SetRecorder& recorder);

}  // namespace varokin
