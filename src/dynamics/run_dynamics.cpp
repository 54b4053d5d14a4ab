// The flow of a run of the dynamics: the prologue, then cycles of a sweep
// over all cells, speciation, the species limit and the progress reports,
// until the goal of individuals handled is reached.
#include "dynamics/run_dynamics.h"

#include "dynamics/equilibrium_estimate.h"
#include "dynamics/grid_occupancy.h"
#include "dynamics/mainland.h"
#include "dynamics/reference_engine.h"
#include "dynamics/run_progress.h"
#include "dynamics/run_reports.h"
#include "dynamics/succession.h"
#include "io/text_field.h"
#include "results/sample_state.h"

namespace varokin {

namespace {

constexpr int32_t kSpeciesLimit = 5000;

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

// A cycle that handled nobody on a grid where nothing can change ends the
// run: it would never reach its goal.
bool RunCannotProgress(const RunState& state) {
  const RunSettings& p = state.settings;
  return GridEmpty(state.grid, p.Species) || p.Disp == 0.0f || p.mig == 0.0f || p.Areal == 1;
}

// The sweep over all cells, x in the outer loop. False when the event limit
// stopped it.
bool Sweep(RunState& state, DynamicsEngine& engine) {
  const int32_t areal = state.settings.Areal;
  try {
    for (int32_t X = 1; X <= areal; ++X) {
      for (int32_t Y = 1; Y <= areal; ++Y) engine.CellTurn(X, Y);
    }
  } catch (const EventLimitReached&) {
    WriteEventLimitMessage(state);
    return false;
  }
  return true;
}

void RunCycles(RunState& state, DynamicsRun& run, DynamicsEngine& engine) {
  const float goal = RunGoal(state.pool.TotalIndividuals, state.settings.IndFac);
  for (;;) {
    if (GoalReached(run.IndividualsHandled, goal)) break;
    run.cycle = CycleCounters{};
    if (ClearingDue(state, run)) ClearingEvent(state, run);
    run.speciationBirths = 0;
    if (!Sweep(state, engine)) return;
    const int64_t handled = run.cycle.Sum();
    run.IndividualsHandled += handled;
    ++run.CycleNumber;
    if (handled == 0 && RunCannotProgress(state)) break;

    if (!GoalReached(run.IndividualsHandled, goal) && !engine.Speciation()) {
      WriteSpeciesLimitMessage(state);
      return;
    }
    if (state.settings.Species >= kSpeciesLimit) {
      WriteSpeciesLimitMessage(state);
      return;
    }
    if (ReportDue(run.IndividualsHandled, run.LastReported, goal)) {
      WriteProgressReport(state, run);
      run.LastReported = run.IndividualsHandled;
    }
  }
  WriteFinalReport(state, run.totals);
}

}  // namespace

void RunDynamics(RunState& state) {
  state.lastCycle = CycleCounters{};
  DynamicsRun run;
  Prologue(state, run);
  ReferenceEngine engine(state, run);
  RunCycles(state, run, engine);
  state.lastCycle = run.cycle;
}

}  // namespace varokin
