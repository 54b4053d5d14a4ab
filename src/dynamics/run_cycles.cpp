// The cycles of a run: the clearing when due, a pass over all cells,
// speciation, the species limit and the progress reports, until the goal of
// individuals handled is reached.
#include "dynamics/run_cycles.h"

#include <optional>
#include <string>

#include "base/grid_invariants.h"
#include "base/invariant_check.h"
#include "dynamics/run_progress.h"
#include "dynamics/succession.h"

namespace varokin {

namespace {

constexpr int32_t kSpeciesLimit = 5000;

// A cycle that handled nobody on a grid where nothing can change ends the
// run: it would never reach its goal.
bool RunCannotProgress(const DynamicsWorld& world) {
  const RunSettings& p = world.settings;
  return world.grid.GridTotal() == 0 || p.Disp == 0.0f || p.mig == 0.0f || p.Areal == 1;
}

// The pass over all cells, x in the outer loop. False when the event limit
// stopped it.
bool PassOverCells(const DynamicsWorld& world, DynamicsEngine& engine, DynamicsObserver& observer) {
  try {
    engine.PassOverCells(world.settings.Areal);
  } catch (const EventLimitReached&) {
    observer.EventLimitReached();
    return false;
  }
  return true;
}

// In builds that verify invariants: the cell grid's, then those of what the
// engine keeps from draw to draw, checked against the grid.
void Verify(const DynamicsWorld& world, const DynamicsEngine& engine) {
  VerifyGrid(world.grid, world.species);
  if constexpr (kVerifyInvariants) {
    if (const std::optional<std::string> broken = engine.BrokenInvariant()) {
      EndOnBrokenInvariant("Dynamics engine", *broken);
    }
  }
}

}  // namespace

void RunCycles(DynamicsWorld& world, DynamicsRun& run, DynamicsEngine& engine, DynamicsObserver& observer) {
  const float goal = RunGoal(world.pool.TotalIndividuals, world.settings.IndFac);
  for (;;) {
    if (GoalReached(run.IndividualsHandled, goal)) break;
    run.cycle = CycleCounters{};
    if (ClearingDue(world.settings, run)) {
      ClearingEvent(world.settings, world.species, world.random, world.grid, run);
      observer.StudyStarted(StudyStart::succession);
    }
    run.speciationBirths = 0;
    if (!PassOverCells(world, engine, observer)) return;
    Verify(world, engine);
    const int64_t handled = run.cycle.Sum();
    run.IndividualsHandled += handled;
    ++run.CycleNumber;
    observer.CycleEnded(run.IndividualsHandled);
    if (handled == 0 && RunCannotProgress(world)) break;

    if (!GoalReached(run.IndividualsHandled, goal) && !engine.Speciation()) {
      observer.SpeciesLimitReached();
      return;
    }
    if (world.species >= kSpeciesLimit) {
      observer.SpeciesLimitReached();
      return;
    }
    Verify(world, engine);
    if (ReportDue(run.IndividualsHandled, run.LastReported, goal)) {
      observer.CycleReported(CycleReport{run.CycleNumber, run.IndividualsHandled, run.cycle});
      run.LastReported = run.IndividualsHandled;
    }
  }
  observer.RunFinished(run.totals);
}

}  // namespace varokin
