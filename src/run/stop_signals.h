// SIGINT (Ctrl-C) and SIGTERM (what a cluster's scheduler sends at a time
// limit) ask a scripted run to stop: the handler only notes the signal
// (io/stop_request.h), and the run stops at its next safe point, between two
// sets or within the set's stages (see there), leaving the result folder
// ready to go on from.
#pragma once

#include <csignal>

#include "dynamics/dynamics_observer.h"
#include "io/stop_request.h"

namespace varokin {

// Installs the handlers for as long as it lives and restores the ones before
// it afterwards. A second signal of the same kind ends the program at once
// (the default action): the journal still holds every completed set.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal received (SIGINT or SIGTERM), or 0.
  static int Received();
  // Throws StopRequested when a signal was received.
  static void StopIfAsked();
  // Forgets a signal received (a new run starts).
  static void Clear();

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

// The exit status of a run stopped by signal: 128 + its number (130 for
// SIGINT, 143 for SIGTERM), as a shell reports it.
inline int StoppedStatus(int signal) { return 128 + signal; }

// The name of a stop signal: "SIGINT", "SIGTERM".
const char* StopSignalName(int signal);

// Watches the dynamics: at the end of every cycle, stops the set when a
// signal was received.
class StopAtCycleEnd final : public DynamicsObserver {
 public:
  void EstimatesMade(const EquilibriumEstimates&) override {}
  void CyclesStarting() override {}
  void StudyStarted(StudyStart) override {}
  void CycleReported(const CycleReport&) override {}
  void CycleEnded(int64_t) override { StopSignals::StopIfAsked(); }
  void RunFinished(const RunTotals&) override {}
  void EventLimitReached() override {}
  void SpeciesLimitReached() override {}
  void CountLimitReached() override {}
};

}  // namespace varokin
