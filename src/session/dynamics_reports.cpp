/*
 * Turns the events of the dynamics into console lines and recorder entries. Sample states are
 * measured only at moments the recorder wants, whereas the whole grid is counted before the cycles
 * and at every progress report. The community is held by reference, so each measurement sees the
 * grid and the number of species rows as they are at that moment.
 */
#include "session/dynamics_reports.h"

#include "io/failure.h"
#include "io/text_file.h"
#include "results/console_reports.h"
#include "sampling/sample_state.h"
#include "sampling/whole_grid.h"

namespace varokin {

void RecordSampleState(SetRecorder& recorder, SampleStateMoment moment, SampledCommunity c) {
  // The recorder is asked first because measuring goes through every species and changes the
  // layout's sample counts and the table's SampledInd.
  if (!recorder.WantsSampleState(moment)) return;
  recorder.SampleStateTaken(moment, MeasureSampleState(c.settings, c.species, c.grid, c.layout, c.table));
}

void DynamicsReports::EstimatesMade(const EquilibriumEstimates& estimates) {
  for (const std::string& line : EstimateLines(estimates)) console_.Line(line);
  recorder_.EquilibriumEstimated(estimates);
}

GridCensus DynamicsReports::Census(int64_t cycle, int64_t individualsHandled) {
  const GridSeriesPoint point{cycle, individualsHandled, CensusOfGrid(community_.species, community_.grid)};
  recorder_.GridCensused(point);
  return point.census;
}

void DynamicsReports::CyclesStarting() {
  RecordSampleState(recorder_, SampleStateMoment::beforeCycles, community_);
  // The grid series starts with this point at cycle 0; its result is dropped, so it does not enter
  // the richness trend.
  Census(0, 0);
}

void DynamicsReports::StudyStarted(StudyStart study) {
  recorder_.StudyStarted(study);
  RecordSampleState(recorder_, SampleStateMoment::studyStart, community_);
}

void DynamicsReports::ReportWriteFailed() {
  throw Failure({{"Error while writing to Succession.txt or to the screen", true}},
                Failure::Ending::withoutElapsedTime);
}

void DynamicsReports::CycleReported(const CycleReport& report) {
  const RunSettings& p = community_.settings;
  const bool study = p.Succ == StudyMode::succ || p.Succ == StudyMode::main;
  if (study) {
    try {
      recorder_.CycleReported(report);
    } catch (const WriteFailure&) {
      ReportWriteFailed();
    }
  }
  console_.Line(study ? StudyProgressLine(report) : ProgressLine(report));
  // Checked right after the line, so a console failure ends the run before the sample state and
  // the census of this report are taken.
  if (!console_.Healthy()) ReportWriteFailed();
  if (study) RecordSampleState(recorder_, SampleStateMoment::progressReport, community_);
  const GridCensus census = Census(report.cycle, report.individualsHandled);
  // Both lists grow together, so entry k of each belongs to the same report, as Richness needs.
  reportTimes_.push_back(static_cast<double>(report.individualsHandled));
  reportSpecies_.push_back(static_cast<double>(census.species));
}

void DynamicsReports::RunFinished(const RunTotals& totals) {
  for (const std::string& line : FinalReportLines(totals)) console_.Line(line);
}

void DynamicsReports::EventLimitReached() {
  for (const std::string& line : EventLimitLines()) console_.FreeLine(line);
}

void DynamicsReports::SpeciesLimitReached() { console_.FreeLine(SpeciesLimitLine()); }

void DynamicsReports::CountLimitReached() { throw Failure(CountLimitLine()); }

}  // namespace varokin
