#include "session/dynamics_reports.h"

#include "io/failure.h"
#include "io/text_file.h"
#include "results/console_reports.h"
#include "sampling/sample_state.h"

namespace varokin {

void RecordSampleState(SetRecorder& recorder, SampleStateMoment moment, SampledCommunity c) {
  if (!recorder.WantsSampleState(moment)) return;
  recorder.SampleStateTaken(moment, MeasureSampleState(c.settings, c.species, c.grid, c.layout, c.table));
}

void DynamicsReports::EstimatesMade(const EquilibriumEstimates& estimates) {
  for (const std::string& line : EstimateLines(estimates)) console_.Line(line);
}

void DynamicsReports::CyclesStarting() { RecordSampleState(recorder_, SampleStateMoment::beforeCycles, community_); }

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
  if (p.Succ != StudyMode::succ && p.Succ != StudyMode::main) {
    console_.Line(ProgressLine(report));
    if (!console_.Healthy()) ReportWriteFailed();
    return;
  }
  try {
    recorder_.CycleReported(report);
  } catch (const WriteFailure&) {
    ReportWriteFailed();
  }
  console_.Line(StudyProgressLine(report));
  if (!console_.Healthy()) ReportWriteFailed();
  RecordSampleState(recorder_, SampleStateMoment::progressReport, community_);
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
