// What a run of the dynamics tells whoever watches it, at the moments it
// happens: the estimates before the first cycle, the start of the cycles,
// the start of a mainland or succession study, the progress reports, the
// final totals and the three limits that end a run early. The dynamics only
// report; what is printed or recorded is the observer's business.
#pragma once

#include <cstdint>

#include "base/cycle_counters.h"
#include "dynamics/equilibrium_estimate.h"
#include "dynamics/run_counters.h"

namespace varokin {

// A progress report, every fiftieth of the run's goal.
struct CycleReport {
  int64_t cycle = 0;               // cycles completed
  int64_t individualsHandled = 0;  // by the whole run so far
  CycleCounters events;            // of the cycle just completed
};

enum class StudyStart {
  colonization,  // the mainland study: every individual starts in cell (1, 1)
  succession,    // the succession study: cell (2, 2) cleared, cell (3, 3) halved
};

class DynamicsObserver {
 public:
  virtual ~DynamicsObserver() = default;
  virtual void EstimatesMade(const EquilibriumEstimates& estimates) = 0;
  // The community as placed, just before the mainland setup and the cycles.
  virtual void CyclesStarting() = 0;
  virtual void StudyStarted(StudyStart study) = 0;
  virtual void CycleReported(const CycleReport& report) = 0;
  // Every cycle's end, with the individuals handled by the run so far: for
  // a display of the run's progress finer than the reports.
  virtual void CycleEnded(int64_t /*individualsHandled*/) {}
  // The run reached its goal, or could not progress any more.
  virtual void RunFinished(const RunTotals& totals) = 0;
  virtual void EventLimitReached() = 0;
  virtual void SpeciesLimitReached() = 0;
  // A species' count in a cell would pass 2,147,483,647: the run stops
  // before that change, with the grid as it was.
  virtual void CountLimitReached() = 0;
};

}  // namespace varokin
