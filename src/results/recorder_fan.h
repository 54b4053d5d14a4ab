// Hands the results of a set to several recorders at once (the fixed-width
// files and the tables, say), each in the order the set produces them.
#pragma once

#include <utility>
#include <vector>

#include "results/set_recorder.h"

namespace varokin {

// Being a SetRecorder itself, the fan can stand wherever a single recorder is expected. Each call
// runs through the whole list before it returns, so the recorders see an event in list order and
// all before the next one. An exception from one recorder ends the loop, and those after it miss
// that event. The interface's events are pure virtual, so a new one needs an override here that
// passes it on.
class RecorderFan final : public SetRecorder {
 public:
  // The list is fixed from here on. No pointer may be null, since the loops call through them
  // unchecked; an empty list turns every event into a no-op.
  explicit RecorderFan(std::vector<SetRecorder*> recorders) : recorders_(std::move(recorders)) {}

  void SetIdentified(const SetIdentity& identity, const RunParameters& asGiven) override {
    for (SetRecorder* r : recorders_) r->SetIdentified(identity, asGiven);
  }
  void SetStarted(const RunSettings& settings) override {
    for (SetRecorder* r : recorders_) r->SetStarted(settings);
  }
  void SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) override {
    for (SetRecorder* r : recorders_) r->SampleUnitsLaidOut(settings, layout);
  }
  // The recorders all get the same view of the caller's values, not copies; one that needs them
  // after the call has to copy them.
  void WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) override {
    for (SetRecorder* r : recorders_) r->WeightClassesAssigned(expectedSpeciesPerClass);
  }
  void SpeciesAssigned() override {
    for (SetRecorder* r : recorders_) r->SpeciesAssigned();
  }
  // Forwarded to each recorder, even one such as FixedWidthRecorder that ignores the event; the
  // fan does not know who uses what.
  void HabitatLaidOut(const RunSettings& settings, const HabitatGrid& habitat) override {
    for (SetRecorder* r : recorders_) r->HabitatLaidOut(settings, habitat);
  }
  void CommunityPlaced(const SpeciesTable& table, int32_t species) override {
    for (SetRecorder* r : recorders_) r->CommunityPlaced(table, species);
  }
  // True when any of the recorders wants it.
  bool WantsSampleState(SampleStateMoment moment) const override {
    // Stops at the first yes, so later recorders may not be asked; an empty list gives false and
    // spares the caller the pass over species and units.
    for (const SetRecorder* r : recorders_)
      if (r->WantsSampleState(moment)) return true;
    return false;
  }
  // Only to the recorders that want a state of this moment.
  void SampleStateTaken(SampleStateMoment moment, const SampleState& state) override {
    // Asks each recorder again, because a yes from the fan only says that at least one wants the
    // state. With a table recorder that wants the placed state and a FixedWidthRecorder whose
    // Succession file is closed, only the first gets it; otherwise the second would write its
    // block to the closed file. The answer must not change between the two questions.
    for (SetRecorder* r : recorders_)
      if (r->WantsSampleState(moment)) r->SampleStateTaken(moment, state);
  }
  void StudyStarted(StudyStart study) override {
    for (SetRecorder* r : recorders_) r->StudyStarted(study);
  }
  void EquilibriumEstimated(const EquilibriumEstimates& estimates) override {
    for (SetRecorder* r : recorders_) r->EquilibriumEstimated(estimates);
  }
  void CycleReported(const CycleReport& report) override {
    for (SetRecorder* r : recorders_) r->CycleReported(report);
  }
  void GridCensused(const GridSeriesPoint& point) override {
    for (SetRecorder* r : recorders_) r->GridCensused(point);
  }
  void WholeGridMeasured(const GridCommunity& grid) override {
    for (SetRecorder* r : recorders_) r->WholeGridMeasured(grid);
  }
  void LastCycleCounted(const CycleCounters& lastCycle) override {
    for (SetRecorder* r : recorders_) r->LastCycleCounted(lastCycle);
  }
  void SamplingStarted(int32_t species) override {
    for (SetRecorder* r : recorders_) r->SamplingStarted(species);
  }
  void SpeciesSampled(const SampledSpecies& species) override {
    for (SetRecorder* r : recorders_) r->SpeciesSampled(species);
  }
  void AssemblageMeasured(const CommunityMeasures& assemblage) override {
    for (SetRecorder* r : recorders_) r->AssemblageMeasured(assemblage);
  }
  void TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) override {
    for (SetRecorder* r : recorders_) r->TotalSampleMeasured(settings, sample);
  }
  void SampleSizeAnalysed(const SampleSizeCurves& curves) override {
    for (SetRecorder* r : recorders_) r->SampleSizeAnalysed(curves);
  }
  void HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) override {
    for (SetRecorder* r : recorders_) r->HabitatScaled(settings, scaling);
  }
  void SetFinished(const SetOutcome& outcome) override {
    for (SetRecorder* r : recorders_) r->SetFinished(outcome);
  }

 private:
  // Borrowed pointers: the fan deletes none of them, so the recorders must outlive its last call.
  // Their order here is the order in which they are called.
  std::vector<SetRecorder*> recorders_;
};

}  // namespace varokin
