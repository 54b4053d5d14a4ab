// The cycles of a run: the clearing when due, a sweep over all cells,
// speciation, the species limit and the progress reports, until the goal of
// individuals handled is reached.
#include "dynamics/run_cycles.h"

#include "dynamics/run_progress.h"
#include "dynamics/run_reports.h"
#include "dynamics/succession.h"

namespace varokin {

namespace {

constexpr int32_t kSpeciesLimit = 5000;

// A cycle that handled nobody on a grid where nothing can change ends the
// run: it would never reach its goal.
bool RunCannotProgress(const RunState& state) {
  const RunSettings& p = state.settings;
  return state.grid.GridTotal() == 0 || p.Disp == 0.0f || p.mig == 0.0f || p.Areal == 1;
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

}  // namespace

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

}  // namespace varokin
