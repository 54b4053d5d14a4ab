// The working state of one run of the dynamics: the event counters of the
// cycle and of the run, the progress of the run towards its goal and the
// per-run values of speciation and of the succession study. Everything here
// starts afresh with every run.
#pragma once

#include <cstdint>

#include "base/cycle_counters.h"

namespace varokin {

// The six totals of the final report. 64 bits: a run handles up to
// TotalIndividuals x IndFac individuals, far beyond 32 bits in large runs.
struct RunTotals {
  int64_t births = 0;
  int64_t deaths = 0;
  int64_t emigrations = 0;
  int64_t birthsAfterEmigrations = 0;
  int64_t immigrations = 0;
  int64_t deathsAfterImmigrations = 0;
};

struct DynamicsRun {
  CycleCounters cycle;
  RunTotals totals;
  int64_t speciationBirths = 0;  // regular births of the current cycle
  int64_t IndividualsHandled = 0;
  int64_t CycleNumber = 0;
  int64_t LastReported = 0;
  float NewSpeciesPerCycle = 0.0f;  // TotalIndividuals x Birth x SpecRate

  int64_t RefillCounter = 0;         // species made by refill speciation
  int64_t SpeciesNumberCounter = 0;  // last number given by probabilistic speciation
  float SuccessionTime = 0.0f;       // individuals handled before the clearing; 0 once done
  int64_t ClearedTotal = 0;          // individuals of the cleared cell just before the clearing
  int64_t HalvedTotal = 0;           // individuals of the halved cell just before the clearing
};

}  // namespace varokin
