// The results of each set written as tidy CSV tables into one folder, with
// datapackage.json describing them. Rows are written as the set makes its
// values and the tables are written out at the end of every set, so memory
// does not grow with the number of sets.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/engine_kind.h"
#include "results/csv_table.h"
#include "results/data_package.h"
#include "results/set_recorder.h"

namespace varokin {

class TableRecorder final : public SetRecorder {
 public:
  // Creates the folder when missing, the tables with their header rows and
  // datapackage.json; with keepContents, opens the existing tables to add
  // rows to them (a run going on where it stopped). Throws
  // TableWriteFailure naming a file that cannot be written (here and
  // whenever a row cannot be written).
  // The provenance goes into datapackage.json.
  TableRecorder(const std::filesystem::path& directory, EngineKind engine, bool keepContents = false,
                const Provenance& provenance = {});
  // Writes every table and datapackage.json into tables, under its file
  // name, instead of a folder (tests compare the exact text); tables must
  // outlive the recorder.
  TableRecorder(std::map<std::string, std::string>& tables, EngineKind engine);

  void SetIdentified(const SetIdentity& identity, const RunParameters& asGiven) override;
  void SetStarted(const RunSettings& settings) override;
  void SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) override;
  void WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) override;
  void SpeciesAssigned() override {}
  void HabitatLaidOut(const RunSettings& settings, const HabitatGrid& habitat) override;
  void CommunityPlaced(const SpeciesTable& table, int32_t species) override;
  bool WantsSampleState(SampleStateMoment) const override { return true; }
  void SampleStateTaken(SampleStateMoment moment, const SampleState& state) override;
  // The study's start shows in the sample state of the moment studyStart.
  void EquilibriumEstimated(const EquilibriumEstimates& estimates) override;
  void StudyStarted(StudyStart) override {}
  void CycleReported(const CycleReport& report) override;
  void GridCensused(const GridSeriesPoint& point) override;
  void LastCycleCounted(const CycleCounters& lastCycle) override;
  // The whole grid's species now; its row of the community table after the
  // placed row.
  void WholeGridMeasured(const GridCommunity& grid) override;
  // The species after the dynamics are in the set's outcome.
  void SamplingStarted(int32_t) override {}
  void SpeciesSampled(const SampledSpecies& species) override;
  void AssemblageMeasured(const CommunityMeasures& assemblage) override;
  void TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) override;
  void SampleSizeAnalysed(const SampleSizeCurves& curves) override;
  void HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) override;
  void SetFinished(const SetOutcome& outcome) override;

  // Takes the rows written so far as complete: the sets up to here are
  // whole (their result files written too).
  void MarkSetsComplete();
  // Appends to every table the rows that rowsOf gives for its file (the
  // rows of a task written elsewhere) and writes them out, as the end of a
  // set does, so that the tables' lengths on the disk include them.
  template <typename RowsOf>
  void AppendRows(RowsOf rowsOf) {
    for (CsvTable& table : tables_) {
      table.Rows(rowsOf(std::filesystem::path(table.File())));
      table.Flush();
    }
  }
  // After a set that stopped part-way: closes the tables and cuts them back
  // to the rows complete at the last MarkSetsComplete, so that they hold
  // whole sets only.
  void CutToCompleteSets();
  // While held back, no row is written (a set run again only to bring the
  // random stream to where the run stopped).
  void HoldBack(bool hold);
  // The tables' files, datapackage.json first.
  std::vector<std::filesystem::path> Files() const;

 private:
  // What the sets table's row gathers while the set runs.
  struct SetRecord {
    bool identified = false;
    std::string label;
    std::optional<int32_t> streamSeed;
    RunParameters asGiven;
    RunSettings settings;                // as the set started
    std::optional<RunSettings> species;  // after the species assignment
    std::optional<CycleCounters> lastCycle;
    std::optional<CycleReport> lastReport;
    std::optional<EquilibriumEstimates> estimates;
    std::optional<CommunityMeasures> wholeGrid;  // until its row is written
  };

  CsvTable& Of(Table table) { return tables_[static_cast<size_t>(table)]; }
  CsvRow Row() const { return CsvRow(key_); }
  void WriteSetRow(const SetOutcome& outcome);
  void WriteCommunityRow(std::string_view community, const CommunityMeasures& c, std::optional<float> area);
  void WriteWholeGridRow();

  std::string engine_;
  std::filesystem::path directory_;
  std::vector<CsvTable> tables_;  // in the order of AllTables
  RowKey key_;
  SetRecord set_;
};

}  // namespace varokin
