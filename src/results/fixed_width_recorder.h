// The results of each set written into the six fixed-width result files.
#pragma once

#include <cstdint>
#include <optional>

#include "results/result_files.h"
#include "results/set_recorder.h"

namespace varokin {

class FixedWidthRecorder final : public SetRecorder {
 public:
  explicit FixedWidthRecorder(ResultFiles& files) : files_(files) {}

  // The files carry of a set's identity only its replicate, when the run has
  // several (the set's number orders the blocks), and neither its habitat
  // grid (only the diagonals of the scaling analysis) nor its outcome.
  void SetIdentified(const SetIdentity& identity, const RunParameters&) override;
  void SetStarted(const RunSettings& settings) override;
  void SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) override;
  void WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) override;
  void SpeciesAssigned() override;
  void HabitatLaidOut(const RunSettings&, const HabitatGrid&) override {}
  void CommunityPlaced(const SpeciesTable& table, int32_t species) override;
  bool WantsSampleState(SampleStateMoment moment) const override;
  void SampleStateTaken(SampleStateMoment moment, const SampleState& state) override;
  void StudyStarted(StudyStart study) override;
  void CycleReported(const CycleReport& report) override;
  // The files hold neither the estimates (they are console lines) nor the
  // whole grid.
  void EquilibriumEstimated(const EquilibriumEstimates&) override {}
  void GridCensused(const GridSeriesPoint&) override {}
  void WholeGridMeasured(const GridCommunity&) override {}
  void LastCycleCounted(const CycleCounters& lastCycle) override;
  void SamplingStarted(int32_t species) override;
  void SpeciesSampled(const SampledSpecies& species) override;
  void AssemblageMeasured(const CommunityMeasures& assemblage) override;
  void TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) override;
  void SampleSizeAnalysed(const SampleSizeCurves& curves) override;
  void HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) override;
  void SetFinished(const SetOutcome&) override {}

 private:
  void HeaderBlock(ResultFile& file, const RunSettings& settings);

  ResultFiles& files_;
  std::optional<int32_t> replicate_;  // in a run with several replicates of each set
};

}  // namespace varokin
