// A run of the dynamics: the prologue (estimates, the placed community
// reported, the mainland setup), then the cycles with the engine named.
#include "dynamics/run_dynamics.h"

#include "base/cell_grid.h"
#include "dynamics/engine_rules.h"
#include "dynamics/equilibrium_estimate.h"
#include "dynamics/mainland.h"
#include "dynamics/run_cycles.h"

namespace varokin {

namespace {

// Must run before the cycles: speciation reads NewSpeciesPerCycle and numbers refilled species
// from RefillCounter, which starts at 0 here.
void Prologue(DynamicsWorld& world, DynamicsRun& run, DynamicsObserver& observer) {
  const RunSettings& p = world.settings;
  const int64_t total = world.pool.TotalIndividuals;
  const auto N = static_cast<float>(total);
  // Expected births times SpecRate: 10,000 individuals, Birth 0.5 and SpecRate 0.0001 give 0.5.
  // Below 1, Speciation may grant a cycle one extra event by chance.
  run.NewSpeciesPerCycle = N * p.Birth * p.SpecRate;
  observer.EstimatesMade(EstimateEquilibrium(p, total, run.NewSpeciesPerCycle));
  observer.CyclesStarting();
  run.RefillCounter = 0;
  run.SpeciesNumberCounter = p.Species;
  // A tenth of the run's goal, counted in individuals handled: 1,000 individuals and IndFac 50
  // give 5,000. Only a succession run acts on it.
  run.SuccessionTime = 0.1f * N * p.IndFac;
  if (p.Succ == StudyMode::main) {
    MainlandSetup(world, run);
    observer.StudyStarted(StudyStart::colonization);
  }
}

}  // namespace

RunOutcome RunDynamics(DynamicsWorld& world, EngineKind engine, DynamicsObserver& observer) {
  DynamicsRun run;
  Prologue(world, run, observer);
  EngineRules rules(world, run, engine);
  try {
    RunCycles(world, run, rules, observer);
  } catch (const CountLimitReached&) {
    observer.CountLimitReached();
  }
  return RunOutcome{run.cycle, run.CycleNumber, run.IndividualsHandled};
}

}  // namespace varokin
