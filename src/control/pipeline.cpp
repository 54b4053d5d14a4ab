#include "control/pipeline.h"

#include "community/distribution_file.h"
#include "community/placement.h"
#include "community/set_arrays.h"
#include "community/species_assignment.h"
#include "community/species_table_lines.h"
#include "control/parameter_header.h"
#include "dynamics/run_dynamics.h"
#include "results/cells_file.h"
#include "results/sample_state.h"
#include "sampling/sample_units.h"
#include "sampling/scaling_analysis.h"
#include "sampling/statistics_stage.h"

namespace varokin {

namespace {

void WriteHeaderBlock(RunState& state, ResultFile& file) {
  if (state.settings.ModelNo > 1) file.FreeLine("");
  WriteParameterHeader(file, state.settings);
}

bool SuccessionFileInUse(const RunSettings& settings) {
  return settings.Succ == StudyMode::main || settings.Succ == StudyMode::succ || settings.PrintInitial == YesNo::yes;
}

}  // namespace

void WriteParameterHeaders(RunState& state) {
  WriteHeaderBlock(state, state.files.distribution);
  state.files.distribution.FreeLine("No. of species per weight class");
  WriteHeaderBlock(state, state.files.sample);
  WriteSampleSpeciesHeading(state);
  WriteHeaderBlock(state, state.files.analysis);
  WriteHeaderBlock(state, state.files.cells);
  if (SuccessionFileInUse(state.settings) && state.files.succession.IsOpen()) {
    WriteHeaderBlock(state, state.files.succession);
  }
}

void RunPipeline(RunState& state) {
  if (FileSource(state.settings)) ReadDistribution(state);
  ReportPool(state);
  AllocateSetArrays(state);
  WriteParameterHeaders(state);
  LayOutSampleUnits(state);
  if (AssignSpecies(state)) {
    WriteSpeciesTableHeading(state);
    PlaceIndividuals(state);
    if (state.settings.PrintInitial == YesNo::yes) WriteSampleState(state, SampleStateMode::Normal);
    WriteSpeciesTableRows(state);
    RunDynamics(state);
    WriteCountsLine(state);
    StatisticsStage(state);
  }
  if (state.settings.FracM == FractalMethod::super || state.settings.FracM == FractalMethod::rmd)
    ScalingAnalysis(state);
}

}  // namespace varokin
