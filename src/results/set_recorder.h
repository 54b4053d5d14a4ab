// The results of a parameter set, handed over as values at the moments the
// set produces them, in the order it produces them. The fixed-width result
// files are one recorder; any other form of the results (tables, reports)
// is another implementation of the same interface.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/cycle_counters.h"
#include "base/habitat_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/set_identity.h"
#include "base/species_table.h"
#include "dynamics/dynamics_observer.h"
#include "dynamics/run_outcome.h"
#include "sampling/community_stats.h"
#include "sampling/sample_size_analysis.h"
#include "sampling/sample_state.h"
#include "sampling/scaling_analysis.h"
#include "sampling/species_sample_stats.h"

namespace varokin {

// When a sample state is taken.
enum class SampleStateMoment {
  placed,          // the community as placed, when the initial state is asked for
  beforeCycles,    // the community just before the dynamics (units only)
  studyStart,      // the start of a colonization or succession
  progressReport,  // a progress report of a mainland or succession run
  afterDynamics,   // the community after the dynamics
};

// What a set came to once all its stages have run.
struct SetOutcome {
  bool constructed = false;       // the community was built and the dynamics ran
  int64_t individualsPlaced = 0;  // on the grid after placement; 0 when not built
  RunOutcome run;                 // of the dynamics; all 0 when they did not run
  int32_t speciesAtEnd = 0;       // species rows after the dynamics
};

class SetRecorder {
 public:
  virtual ~SetRecorder() = default;

  // Which set of a scripted run comes next, and its parameters as the
  // parameter file gives them, before the derived values. Not told in a
  // console run.
  virtual void SetIdentified(const SetIdentity& identity, const RunParameters& asGiven) = 0;
  // A new set with these settings begins.
  virtual void SetStarted(const RunSettings& settings) = 0;
  virtual void SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) = 0;
  // The expected species of weight classes 1 .. Class as the weight-class
  // table holds them (filled for a generated community).
  virtual void WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) = 0;
  // The species table has its species; placement follows.
  virtual void SpeciesAssigned() = 0;
  // The habitat grid the individuals were placed on (with a new grid per
  // species, the last species' grid).
  virtual void HabitatLaidOut(const RunSettings& settings, const HabitatGrid& habitat) = 0;
  // Rows 1 .. species of the species table after placement.
  virtual void CommunityPlaced(const SpeciesTable& table, int32_t species) = 0;

  // Whether a sample state of this moment is wanted: it costs a pass over
  // every species and unit.
  virtual bool WantsSampleState(SampleStateMoment moment) const = 0;
  virtual void SampleStateTaken(SampleStateMoment moment, const SampleState& state) = 0;
  virtual void StudyStarted(StudyStart study) = 0;
  // The progress report of a mainland or succession run.
  virtual void CycleReported(const CycleReport& report) = 0;
  virtual void LastCycleCounted(const CycleCounters& lastCycle) = 0;

  // The species of the set after the dynamics, before the first of them is
  // sampled.
  virtual void SamplingStarted(int32_t species) = 0;
  virtual void SpeciesSampled(const SampledSpecies& species) = 0;
  virtual void AssemblageMeasured(const CommunityMeasures& assemblage) = 0;
  virtual void TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) = 0;
  virtual void SampleSizeAnalysed(const SampleSizeCurves& curves) = 0;
  virtual void HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) = 0;
  // Every stage of the set has run.
  virtual void SetFinished(const SetOutcome& outcome) = 0;
};

}  // namespace varokin
