/*
 * Turns the events of a set into lines of the fixed-width files as they arrive, keeping no
 * results. The order of the calls is therefore the order of the lines within each file. The one
 * value kept between calls is the replicate, which SetIdentified stores and the header blocks of
 * SetStarted print, so the identity has to come first. Some events feed two files, and the sample
 * states are divided between Cells and Succession by their moment.
 */
#include "results/fixed_width_recorder.h"

#include "results/analysis_lines.h"
#include "results/cells_file.h"
#include "results/community_lines.h"
#include "results/console_reports.h"
#include "results/layout_lines.h"
#include "results/parameter_header.h"
#include "results/sample_file_lines.h"
#include "results/sample_state.h"
#include "results/species_data_line.h"
#include "results/species_table_lines.h"
#include "results/weight_class_line.h"

namespace varokin {

// Replicate 2 of 3 is kept and adds a column to the headers. With a single replicate the value is
// reset to none, so nothing lingers from an earlier set.
void FixedWidthRecorder::SetIdentified(const SetIdentity& identity, const RunParameters&) {
  replicate_ = identity.replicates > 1 ? std::optional<int32_t>(identity.replicate) : std::nullopt;
}

// Every block but that of set 1 (its first replicate) opens with a blank
// line, so that a block is the same in the whole run and in a run of its
// set (or task) alone.
void FixedWidthRecorder::HeaderBlock(ResultFile& file, const RunSettings& settings) {
  // Without a replicate, value_or(1) leaves the decision to the set number: set 1 gets no blank
  // line and set 2 does. Set 1 with replicate 2 gets one as well.
  if (settings.ModelNo > 1 || replicate_.value_or(1) > 1) file.FreeLine("");
  WriteParameterHeader(file, settings, replicate_);
}

void FixedWidthRecorder::SetStarted(const RunSettings& settings) {
  HeaderBlock(files_.distribution, settings);
  files_.distribution.FreeLine("No. of species per weight class");
  HeaderBlock(files_.sample, settings);
  files_.sample.Line(SampleSpeciesHeading());
  HeaderBlock(files_.analysis, settings);
  HeaderBlock(files_.cells, settings);
  // Needs both conditions: the settings must call for the Succession file and the file must be
  // open. The Grid file gets no header here.
  if (SuccessionFileInUse(settings) && files_.succession.IsOpen()) HeaderBlock(files_.succession, settings);
}

void FixedWidthRecorder::SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) {
  WriteLayoutLines(files_, settings, layout);
}

void FixedWidthRecorder::WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) {
  files_.distribution.Line(WeightClassLine(expectedSpeciesPerClass));
}

void FixedWidthRecorder::SpeciesAssigned() { files_.distribution.Line(SpeciesTableHeading()); }

// Species are numbered from 1, so the row at index 0 is not printed; a count of 0 writes no rows.
void FixedWidthRecorder::CommunityPlaced(const SpeciesTable& table, int32_t species) {
  for (int32_t s = 1; s <= species; ++s) files_.distribution.Line(SpeciesTableRow(table[s]));
}

// The units before the dynamics go to the Cells file; every other state is
// a block of the Succession file, which a dialogue set may not have.
bool FixedWidthRecorder::WantsSampleState(SampleStateMoment moment) const {
  // The state before the cycles is wanted even with the Succession file closed, because its block
  // goes to Cells.
  return moment == SampleStateMoment::beforeCycles || files_.succession.IsOpen();
}

// Relies on the caller having asked WantsSampleState first: the Succession branch does not test
// again whether that file is open. The Cells block leaves out the species rows, the Succession
// block has them.
void FixedWidthRecorder::SampleStateTaken(SampleStateMoment moment, const SampleState& state) {
  if (moment == SampleStateMoment::beforeCycles) {
    WriteSampleStateBlock(files_.cells, state, false);
  } else {
    WriteSampleStateBlock(files_.succession, state, true);
  }
}

void FixedWidthRecorder::StudyStarted(StudyStart study) {
  files_.succession.Line(study == StudyStart::colonization ? "Start colonization" : "Start succession");
}

void FixedWidthRecorder::CycleReported(const CycleReport& report) { files_.succession.Line(StudyProgressLine(report)); }

void FixedWidthRecorder::LastCycleCounted(const CycleCounters& lastCycle) { files_.cells.Line(CountsLine(lastCycle)); }

void FixedWidthRecorder::SamplingStarted(int32_t species) { files_.cells.Line(SpeciesDataLine(species)); }

// Writes one row to each of two files per call, the counts by unit to Cells and the statistics to
// Sample, so both list the species in the same order.
void FixedWidthRecorder::SpeciesSampled(const SampledSpecies& species) {
  files_.cells.Line(UnitCountsRow(species.speciesNumber, species.unitCounts));
  files_.sample.Line(SampleSpeciesRow(species));
}

// The heading is written with its line, so a set whose assemblage is not measured gets neither.
void FixedWidthRecorder::AssemblageMeasured(const CommunityMeasures& assemblage) {
  files_.distribution.Line(AssemblageHeading());
  files_.distribution.Line(AssemblageLine(assemblage));
}

void FixedWidthRecorder::TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) {
  files_.sample.Line(TotalSampleHeading());
  files_.sample.Line(TotalSampleLine(sample, settings));
}

void FixedWidthRecorder::SampleSizeAnalysed(const SampleSizeCurves& curves) {
  for (const std::string& line : SampleSizeLines(curves)) files_.analysis.Line(line);
}

void FixedWidthRecorder::HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) {
  if (settings.PrintGrid == YesNo::yes) {
    // The diagonals are indexed from 1: with Areal 4, elements 1 to 4 are read, so each needs at
    // least 5 elements, element 0 being unused.
    for (int32_t i = 1; i <= settings.Areal; ++i) {
      const auto at = static_cast<size_t>(i);
      files_.grid.Line(GridRow(i, scaling.firstDiagonal[at], scaling.secondDiagonal[at]));
    }
  }
  // Outside the PrintGrid test: the setting governs only the diagonal rows, and the scaling lines
  // reach the Analysis file either way.
  for (const std::string& line : ScalingLines(scaling)) files_.analysis.Line(line);
}

}  // namespace varokin
