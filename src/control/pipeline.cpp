/*
 * Carries one parameter set from its settings to its recorded results: sample units, species,
 * placement, dynamics, statistics and habitat scaling. The stages pass their work on through
 * RunState, each filling arrays or pool values that later ones read, and hand results to the
 * recorder as they go. Several stages draw from the one random generator in the state, so moving a
 * stage changes the draws of those after it. A construction that stops skips the dynamics and the
 * statistics but not the habitat scaling.
 */
#include "control/pipeline.h"

#include "community/distribution_file.h"
#include "community/habitat_generation.h"
#include "community/placement.h"
#include "community/set_arrays.h"
#include "community/species_assignment.h"
#include "community/weight_classes.h"
#include "control/dynamics_reports.h"
#include "dynamics/run_dynamics.h"
#include "sampling/community_stats.h"
#include "sampling/sample_size_analysis.h"
#include "sampling/sample_units.h"
#include "sampling/scaling_analysis.h"
#include "sampling/species_sample_stats.h"

namespace varokin {

namespace {

SampledCommunity Sampled(RunState& state) {
  return SampledCommunity{state.settings, state.grid, state.layout, state.pool.table};
}

// The species of the set, their placement on the grid and the species
// table. False when the construction stops (no occupied weight class, an
// unknown density-weight keyword).
bool ConstructCommunity(RunState& state, SetRecorder& recorder) {
  RunSettings& p = state.settings;
  SpeciesPool& pool = state.pool;
  // Stops before placement, so nothing is placed or recorded for a set without species.
  if (!AssignSetSpecies(state, recorder)) return false;
  recorder.SpeciesAssigned();

  PlaceIndividuals(p, state.random, state.console, pool, state.grid,
                   Habitat{state.habitat, state.SuperTerms, state.HabitatResponse});
  RedrawWindowOffset(p, state.random, state.layout);
  // Recorded after the window offset is redrawn, so the initial state is sampled with the new
  // offset.
  if (p.PrintInitial == YesNo::yes) RecordSampleState(recorder, SampleStateMoment::placed, Sampled(state));
  // Taken from the placed individuals and kept in the pool, because StatisticsStage needs it for
  // the assemblage measures.
  pool.Biomass = AssemblageBiomass(pool.table, p.Species);
  recorder.CommunityPlaced(pool.table, p.Species);
  return true;
}

void Dynamics(RunState& state, SetRecorder& recorder) {
  DynamicsWorld world{state.settings, state.random, state.pool, state.grid, state.mainland};
  DynamicsReports reports(state.console, recorder, Sampled(state));
  state.lastCycle = RunDynamics(world, state.engine, reports);
  recorder.LastCycleCounted(state.lastCycle);
}

}  // namespace

void LayOutSet(RunState& state, SetRecorder& recorder) {
  RunSettings& p = state.settings;
  // Comes first: the terms are kept in the state for the placement and for the scaling analysis at
  // the end.
  state.SuperTerms = PrepareHabitatSettings(p);
  DrawSetHabitatResponse(p, state.random, state.HabitatResponse);
  LayOutSampleUnits(p, state.random, state.layout);
  recorder.SampleUnitsLaidOut(p, state.layout);
}

bool AssignSetSpecies(RunState& state, SetRecorder& recorder) {
  RunSettings& p = state.settings;
  SpeciesPool& pool = state.pool;
  // Species from a file need no generated weight classes, so the filling and its possible failure
  // are skipped; the weight-class line is recorded in both cases.
  if (!FileSource(p) && !FillWeightClasses(p, state.console, pool.WeightClassTable)) return false;
  recorder.WeightClassesAssigned(ExpectedSpeciesPerClass(p, pool.WeightClassTable));
  return AssignSpecies(p, state.random, state.console, pool);
}

void StatisticsStage(RunState& state, SetRecorder& recorder) {
  const RunSettings& p = state.settings;
  SpeciesPool& pool = state.pool;
  recorder.SamplingStarted(p.Species);
  for (int32_t s = 1; s <= p.Species; ++s) {
    const SampledSpecies sampled = SampleSpecies(p, state.grid, state.layout, pool.table, s);
    recorder.SpeciesSampled(sampled);
    // The sum grows species by species, so the loop must be finished before the total sample is
    // measured with it.
    pool.SampleBiomass = pool.SampleBiomass + sampled.Biomass();
  }
  RecordSampleState(recorder, SampleStateMoment::afterDynamics, Sampled(state));

  // Each of the three early returns leaves out the measures that would have nothing to count: no
  // rows, no species in the assemblage, or none in the sample.
  if (pool.RowsAssigned == 0) return;
  const CommunityMeasures assemblage =
      CommunityStats(p, pool.table, pool.TotalIndividuals, &SpeciesRow::AssInd, pool.Biomass);
  if (assemblage.S == 0) return;
  recorder.AssemblageMeasured(assemblage);

  // The same measures as for the assemblage, with the member pointer choosing the sampled counts
  // instead of AssInd.
  const CommunityMeasures sample =
      CommunityStats(p, pool.table, pool.TotalIndividuals, &SpeciesRow::SampledInd, pool.SampleBiomass);
  if (sample.S == 0) return;
  recorder.TotalSampleMeasured(p, sample);

  AnalyseSampleSizes(p, state.random, state.layout, assemblage.S,
                     [&recorder](const SampleSizeCurves& curves) { recorder.SampleSizeAnalysed(curves); });
}

void AllocateSetArrays(RunState& state) {
  const RunSettings& p = state.settings;
  // The check comes before any allocation, and its result sizes the grid, the layout and the table
  // alike.
  const int32_t capacity = CheckSetArrays(state.console, p, state.pool.TotalIndividuals);
  state.pool.SpeciesCapacity = capacity;
  state.grid.Allocate(capacity, p.Areal);
  state.layout.Allocate(p.Areal, capacity, p.maxSa);
  state.habitat.Allocate(p.Areal);
  state.pool.table.Allocate(capacity);
}

// RunPipeline does not call this: the arrays stay allocated after it until its caller releases
// them.
void ReleaseSetArrays(RunState& state) {
  state.grid.Release();
  state.layout.Release();
  state.habitat.Release();
  state.pool.table.Release();
  state.pool.SpeciesCapacity = 0;
}

void RunPipeline(RunState& state, SetRecorder& recorder) {
  RunSettings& p = state.settings;
  // Must precede the allocation, which is sized by the pool's TotalIndividuals.
  if (FileSource(p)) ReadDistribution(p, state.pool, state.console, state.inputs.distribution, state.LineBuffer);
  ReportPool(state.console, p, state.pool.TotalIndividuals);
  AllocateSetArrays(state);
  recorder.SetStarted(p);

  LayOutSet(state, recorder);
  if (ConstructCommunity(state, recorder)) {
    Dynamics(state, recorder);
    StatisticsStage(state, recorder);
  }
  // Stands outside the branch above because it needs only the habitat and its terms, which do not
  // depend on a completed construction.
  if (p.FracM == FractalMethod::super || p.FracM == FractalMethod::rmd) {
    recorder.HabitatScaled(p, ScalingAnalysis(p, state.habitat, state.SuperTerms));
  }
}

}  // namespace varokin
