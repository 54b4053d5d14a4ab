// Two observers of a run of the dynamics, told everything in turn: the first,
// then the second.
#pragma once

#include "dynamics/dynamics_observer.h"

namespace varokin {

// Fans each event of a run out to two other observers, so that code taking one DynamicsObserver
// can serve both. Every override passes its arguments on unchanged, and the second observer hears
// of an event only after the first has returned, so an exception from the first leaves the second
// untold. Since a pair is itself a DynamicsObserver, pairs can be nested to reach more.
class ObserverPair final : public DynamicsObserver {
 public:
  ObserverPair(DynamicsObserver& first, DynamicsObserver& second) : first_(first), second_(second) {}

  void EstimatesMade(const EquilibriumEstimates& estimates) override {
    first_.EstimatesMade(estimates);
    second_.EstimatesMade(estimates);
  }
  void CyclesStarting() override {
    first_.CyclesStarting();
    second_.CyclesStarting();
  }
  void StudyStarted(StudyStart study) override {
    first_.StudyStarted(study);
    second_.StudyStarted(study);
  }
  void CycleReported(const CycleReport& report) override {
    first_.CycleReported(report);
    second_.CycleReported(report);
  }
  void CycleEnded(int64_t individualsHandled) override {
    first_.CycleEnded(individualsHandled);
    second_.CycleEnded(individualsHandled);
  }
  void RunFinished(const RunTotals& totals) override {
    first_.RunFinished(totals);
    second_.RunFinished(totals);
  }
  void EventLimitReached() override {
    first_.EventLimitReached();
    second_.EventLimitReached();
  }
  void SpeciesLimitReached() override {
    first_.SpeciesLimitReached();
    second_.SpeciesLimitReached();
  }
  void CountLimitReached() override {
    first_.CountLimitReached();
    second_.CountLimitReached();
  }

 private:
  // Held by reference, not owned: both observers must outlive the pair.
  DynamicsObserver& first_;
  DynamicsObserver& second_;
};

}  // namespace varokin
