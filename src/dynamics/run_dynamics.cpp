// A run of the dynamics: the prologue (estimates, the placed community in
// the Cells file, the mainland setup), then the cycles with the engine the
// run state names.
#include "dynamics/run_dynamics.h"

#include "base/program_end.h"
#include "dynamics/equilibrium_estimate.h"
#include "dynamics/list_engine.h"
#include "dynamics/mainland.h"
#include "dynamics/run_cycles.h"
#include "io/text_field.h"
#include "results/sample_state.h"

namespace varokin {

namespace {

void Prologue(RunState& state, DynamicsRun& run) {
  const RunSettings& p = state.settings;
  const auto N = static_cast<float>(state.pool.TotalIndividuals);
  run.NewSpeciesPerCycle = N * p.Birth * p.SpecRate;
  EstimateEquilibrium(state, run.NewSpeciesPerCycle);
  WriteSampleState(state, SampleStateMode::InitialState);
  run.RefillCounter = 0;
  run.SpeciesNumberCounter = p.Species;
  run.SuccessionTime = 0.1f * N * p.IndFac;
  if (Is(p.Succ, "main")) MainlandSetup(state, run);
}

}  // namespace

void RunDynamics(RunState& state) {
  state.lastCycle = CycleCounters{};
  DynamicsRun run;
  Prologue(state, run);
  ListEngine engine(state, run, state.engine);
  try {
    RunCycles(state, run, engine);
  } catch (const CountLimitReached&) {
    // A species' count in a cell would pass what a count holds: the set
    // cannot go on, and the program ends with the results written so far.
    state.console.FreeLine("Number of individuals too large to simulate");
    FinalEnd();
  }
  state.lastCycle = run.cycle;
}

}  // namespace varokin
