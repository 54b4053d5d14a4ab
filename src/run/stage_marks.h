// A recorder that keeps no result: it tells the console log of a scripted
// run which stage each set has reached, so that a message printed when the
// set stops is read apart from the lines printed before it.
#pragma once

#include "results/set_recorder.h"
#include "run/console_log.h"

namespace varokin {

class StageMarks final : public SetRecorder {
 public:
  explicit StageMarks(ConsoleLog& log) : log_(log) {}

  void SetIdentified(const SetIdentity&, const RunSettings&) override {}
  void SetStarted(const RunSettings&) override { log_.StageReached("laying out the sample units"); }
  void SampleUnitsLaidOut(const RunSettings&, const SampleLayout&) override {
    log_.StageReached("assigning the species");
  }
  void WeightClassesAssigned(std::span<const float>) override { log_.StageReached("assigning the species"); }
  // A placement that stops without a message found no individual to place.
  void SpeciesAssigned() override {
    log_.StageReached("placing the individuals (the species' targets add up to no individual)");
  }
  void HabitatLaidOut(const RunSettings&, const HabitatGrid&) override {}
  void CommunityPlaced(const SpeciesTable&, int32_t) override { log_.StageReached("running the dynamics"); }
  bool WantsSampleState(SampleStateMoment) const override { return false; }
  void SampleStateTaken(SampleStateMoment, const SampleState&) override {}
  void StudyStarted(StudyStart) override {}
  void CycleReported(const CycleReport&) override {}
  void LastCycleCounted(const CycleCounters&) override { log_.StageReached("computing the statistics"); }
  void SamplingStarted(int32_t) override {}
  void SpeciesSampled(const SampledSpecies&) override {}
  void AssemblageMeasured(const CommunityMeasures&) override {}
  void TotalSampleMeasured(const RunSettings&, const CommunityMeasures&) override {}
  void SampleSizeAnalysed(const SampleSizeCurves&) override {}
  void HabitatScaled(const RunSettings&, const HabitatScaling&) override {}
  void SetFinished(const SetOutcome&) override {}

 private:
  ConsoleLog& log_;
};

}  // namespace varokin
