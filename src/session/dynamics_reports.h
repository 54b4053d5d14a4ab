// What the pipeline does with the reports of a run of the dynamics: console
// lines, and the results (the estimates, the sample states, the study
// starts, the progress lines of the Succession file and the census of the
// whole grid at every report) handed to the set's recorder.
#pragma once

#include <vector>

#include "base/cell_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_table.h"
#include "dynamics/dynamics_observer.h"
#include "io/console.h"
#include "results/set_recorder.h"
#include "sampling/richness_trend.h"

namespace varokin {

// The grid and the sample layout the sample states are taken from, and the
// species rows in use (while the dynamics run, as speciation grows them).
struct SampledCommunity {
  const RunSettings& settings;
  const int32_t& species;
  const CellGrid& grid;
  SampleLayout& layout;
  SpeciesTable& table;
};

// Takes the sample state of the community, when the recorder wants one at
// this moment, and hands it over.
void RecordSampleState(SetRecorder& recorder, SampleStateMoment moment, SampledCommunity community);

class DynamicsReports final : public DynamicsObserver {
 public:
  DynamicsReports(Console& console, SetRecorder& recorder, SampledCommunity community)
      : console_(console), recorder_(recorder), community_(community) {}

  void EstimatesMade(const EquilibriumEstimates& estimates) override;
  void CyclesStarting() override;
  void StudyStarted(StudyStart study) override;
  // A plain run reports on the console; a mainland or succession run in the
  // Succession file and on the console, with the sample state. A failed
  // write is a Failure that ends without the elapsed-time line.
  void CycleReported(const CycleReport& report) override;
  void RunFinished(const RunTotals& totals) override;
  void EventLimitReached() override;
  void SpeciesLimitReached() override;
  // The set cannot go on: a Failure with the count limit's message ends it,
  // with the results written so far.
  void CountLimitReached() override;

  // The trend of the whole grid's richness over the progress reports so far.
  RichnessTrend Richness() const { return JudgeRichness(reportTimes_, reportSpecies_); }

 private:
  [[noreturn]] void ReportWriteFailed();
  // The whole grid now, handed to the recorder.
  GridCensus Census(int64_t cycle, int64_t individualsHandled);

  Console& console_;
  SetRecorder& recorder_;
  SampledCommunity community_;
  std::vector<double> reportTimes_;    // individuals handled at each progress report
  std::vector<double> reportSpecies_;  // the whole grid's species there
};

}  // namespace varokin
