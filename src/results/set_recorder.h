// The results of a parameter set, handed over as values at the moments the
// set produces them, in the order it produces them. The fixed-width result
// files are one recorder; any other form of the results (tables, reports)
// is another implementation of the same interface.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/cycle_counters.h"
#include "base/habitat_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/set_identity.h"
#include "base/species_table.h"
#include "dynamics/dynamics_observer.h"
#include "dynamics/equilibrium_estimate.h"
#include "dynamics/run_outcome.h"
#include "sampling/community_stats.h"
#include "sampling/richness_trend.h"
#include "sampling/sample_size_analysis.h"
#include "sampling/sample_state.h"
#include "sampling/scaling_analysis.h"
#include "sampling/species_sample_stats.h"
#include "sampling/whole_grid.h"

namespace varokin {

// When a sample state is taken.
enum class SampleStateMoment {
  placed,          // the community as placed, when the initial state is asked for
  beforeCycles,    // the community just before the dynamics (units only)
  studyStart,      // the start of a colonization or succession
  progressReport,  // a progress report of a mainland or succession run
  afterDynamics,   // the community after the dynamics
};

// The whole grid at a moment of the dynamics: before the first cycle (cycle
// 0, nothing handled) or at a progress report.
struct GridSeriesPoint {
  int64_t cycle = 0;               // cycles completed
  int64_t individualsHandled = 0;  // by the run so far
  GridCensus census;
};

// What a set came to once all its stages have run.
struct SetOutcome {
  bool constructed = false;       // the community was built and the dynamics ran
  int64_t individualsPlaced = 0;  // on the grid after placement; 0 when not built
  // N, the metacommunity's size as the dynamics count it (TotalIndividuals):
  // their goal and the console's estimates are multiples of it.
  int64_t totalIndividuals = 0;
  RunOutcome run;            // of the dynamics; all 0 when they did not run
  int32_t speciesRows = 0;   // rows of the species table after the dynamics, extinct species included
  int32_t speciesAlive = 0;  // species with an individual on the grid after the dynamics
  // Whether the richness of the whole grid levelled off; none when the
  // dynamics did not run.
  std::optional<RichnessTrend> richness;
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
  // The console program's estimates, made before the first cycle.
  virtual void EquilibriumEstimated(const EquilibriumEstimates& estimates) = 0;
  virtual void StudyStarted(StudyStart study) = 0;
  // The progress report of a mainland or succession run.
  virtual void CycleReported(const CycleReport& report) = 0;
  // The whole grid before the first cycle and at every progress report, in
  // every study mode.
  virtual void GridCensused(const GridSeriesPoint& point) = 0;
  virtual void LastCycleCounted(const CycleCounters& lastCycle) = 0;
  // The whole grid when the dynamics have ended, before it is sampled.
  virtual void WholeGridMeasured(const GridCommunity& grid) = 0;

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
