// A recorder that keeps no result: it tells a scripted run which stage each
// set has reached, so that a set that stops without a message of its own is
// named by what it was doing.
#pragma once

#include "results/set_recorder.h"
#include "run/set_stage.h"

namespace varokin {

class StageMarks final : public SetRecorder {
 public:
  explicit StageMarks(SetStage& stage) : stage_(stage) {}

  void SetIdentified(const SetIdentity&, const RunParameters&) override {}
  void SetStarted(const RunSettings&) override { stage_.Reached("laying out the sample units"); }
  void SampleUnitsLaidOut(const RunSettings&, const SampleLayout&) override { stage_.Reached("assigning the species"); }
  void WeightClassesAssigned(std::span<const float>) override { stage_.Reached("assigning the species"); }
  // A placement that stops without a message found no individual to place.
  void SpeciesAssigned() override {
    stage_.Reached("placing the individuals (the species' targets add up to no individual)");
  }
  void HabitatLaidOut(const RunSettings&, const HabitatGrid&) override {}
  void CommunityPlaced(const SpeciesTable&, int32_t) override { stage_.Reached("running the dynamics"); }
  bool WantsSampleState(SampleStateMoment) const override { return false; }
  void SampleStateTaken(SampleStateMoment, const SampleState&) override {}
  void StudyStarted(StudyStart) override {}
  void EquilibriumEstimated(const EquilibriumEstimates&) override {}
  void CycleReported(const CycleReport&) override {}
  void GridCensused(const GridSeriesPoint&) override {}
  void WholeGridMeasured(const GridCommunity&) override {}
  void LastCycleCounted(const CycleCounters&) override { stage_.Reached("computing the statistics"); }
  void SamplingStarted(int32_t) override {}
  void SpeciesSampled(const SampledSpecies&) override {}
  void AssemblageMeasured(const CommunityMeasures&) override {}
  void TotalSampleMeasured(const RunSettings&, const CommunityMeasures&) override {}
  void SampleSizeAnalysed(const SampleSizeCurves&) override {}
  void HabitatScaled(const RunSettings&, const HabitatScaling&) override {}
  void SetFinished(const SetOutcome&) override {}

 private:
  SetStage& stage_;
};

}  // namespace varokin
