/*
 * Takes one parameter set from its settings to its recorded results. RunPipeline sizes the arrays,
 * lays out the habitat terms and sample units, builds and places the community, runs the dynamics
 * and then samples the grid. The stages share the species pool, the grid and one random stream, so
 * moving a step that draws changes the draws of the steps after it. When the construction stops,
 * dynamics and statistics are skipped, but the set is still finished and leaves its parameters.
 */
#include "session/pipeline.h"

#include "community/distribution_file.h"
#include "community/habitat_generation.h"
#include "community/placement.h"
#include "community/set_arrays.h"
#include "community/species_assignment.h"
#include "community/weight_classes.h"
#include "dynamics/observer_pair.h"
#include "dynamics/run_dynamics.h"
#include "sampling/community_stats.h"
#include "sampling/sample_size_analysis.h"
#include "sampling/sample_units.h"
#include "sampling/scaling_analysis.h"
#include "sampling/species_sample_stats.h"
#include "sampling/whole_grid.h"
#include "session/dynamics_reports.h"

namespace varokin {

namespace {

SampledCommunity Sampled(const RunSettings& settings, SpeciesPool& pool, SetState& set) {
  return SampledCommunity{settings, settings.Species, set.grid, set.layout, pool.table};
}

// The species of the set, their placement on the grid and the species
// table. False when the construction stops (no occupied weight class, an
// unknown density-weight keyword).
bool ConstructCommunity(RunState& state, SetState& set, SetRecorder& recorder) {
  const RunSettings& p = state.settings;
  SpeciesPool& pool = state.pool;
  if (!FileSource(p)) {
    // From its weight classes on, the set runs with the classes its species
    // spread over.
    const WeightClassShape classes = AdjustedWeightClasses(p);
    // p refers to state.settings, so AssignSetSpecies below sees these three values through p.
    // They are worked out together in classes before the first of them is overwritten.
    state.settings.Class = classes.Class;
    state.settings.SWDmy = classes.SWDmy;
    state.settings.SWDStD = classes.SWDStD;
  }
  if (!AssignSetSpecies(p, state.random, state.console, pool, recorder)) return false;
  recorder.SpeciesAssigned();

  // This is the one step that gets the habitat grid before HabitatLaidOut records it, so the
  // recording has to come after.
  PlaceIndividuals(p, state.random, pool, set.grid, Habitat{set.habitat, set.habitatTerms, set.HabitatResponse});
  recorder.HabitatLaidOut(p, set.habitat);
  RedrawWindowOffset(p, state.random, set.layout);
  if (p.PrintInitial == YesNo::yes) RecordSampleState(recorder, SampleStateMoment::placed, Sampled(p, pool, set));
  pool.Biomass = AssemblageBiomass(pool.table, p.Species);
  recorder.CommunityPlaced(pool.table, p.Species);
  return true;
}

// The dynamics and what they came to: the run, the whole grid after them
// and whether its richness levelled off.
void Dynamics(RunState& state, SetState& set, SetRecorder& recorder, DynamicsObserver* watcher, SetOutcome& outcome) {
  // The world starts from settings.Species and carries its own count from there; the settings keep
  // the old count until the run has returned.
  DynamicsWorld world{state.settings, state.random, state.pool, set.grid, state.mainland, state.settings.Species};
  DynamicsReports reports(state.console, recorder,
                          SampledCommunity{state.settings, world.species, set.grid, set.layout, state.pool.table});
  if (watcher != nullptr) {
    ObserverPair both(reports, *watcher);
    outcome.run = RunDynamics(world, state.engine, both);
  } else {
    outcome.run = RunDynamics(world, state.engine, reports);
  }
  recorder.LastCycleCounted(outcome.run.lastCycle);
  // The set goes on with the species rows the dynamics leave.
  state.settings.Species = world.species;
  outcome.richness = reports.Richness();
  // The settings passed here already hold the species count taken over from the world.
  const GridCommunity grid = MeasureWholeGrid(state.settings, set.grid, state.pool.table, state.pool.TotalIndividuals);
  recorder.WholeGridMeasured(grid);
  outcome.speciesAlive = grid.measures.S;
}

// The parameters the set leaves for the next one (RunPipeline).
RunParameters LeftForNextSet(const RunSettings& p, const SetState& set) {
  RunParameters next = p;
  // The exponent comes from the terms LayOutSet prepared, so this needs the set while it still
  // exists.
  if (p.FracM == FractalMethod::rmd) next.Scale1 = set.habitatTerms.midpointExponent;
  return next;
}

}  // namespace

void LayOutSet(const RunSettings& p, RandomStream& random, SetState& set, SetRecorder& recorder) {
  set.habitatTerms = PrepareHabitatTerms(p);
  // The response is drawn before the sample units, from the same stream; swapping the two would
  // change both for a given seed.
  set.HabitatResponse = DrawSetHabitatResponse(p, random);
  LayOutSampleUnits(p, random, set.layout);
  recorder.SampleUnitsLaidOut(p, set.layout);
}

bool AssignSetSpecies(const RunSettings& p, RandomStream& random, Console& console, SpeciesPool& pool,
                      SetRecorder& recorder) {
  // A file source skips the weight-class filling. A stop here leaves no weight-class line, while a
  // stop in AssignSpecies comes after that line has been recorded.
  if (!FileSource(p) && !FillWeightClasses(p, console, pool.WeightClassTable)) return false;
  recorder.WeightClassesAssigned(ExpectedSpeciesPerClass(p, pool.WeightClassTable));
  return AssignSpecies(p, random, console, pool);
}

void StatisticsStage(const RunSettings& p, RandomStream& random, SpeciesPool& pool, SetState& set,
                     SetRecorder& recorder) {
  recorder.SamplingStarted(p.Species);
  for (int32_t s = 1; s <= p.Species; ++s) {
    const SampledSpecies sampled = SampleSpecies(p, set.grid, set.layout, pool.table, s);
    recorder.SpeciesSampled(sampled);
    // The sum adds to what the pool holds and is not reset here: ~SetState clears it, so this
    // stage may run only once per set.
    pool.SampleBiomass = pool.SampleBiomass + sampled.Biomass();
  }
  RecordSampleState(recorder, SampleStateMoment::afterDynamics, Sampled(p, pool, set));

  if (pool.RowsAssigned == 0) return;
  const CommunityMeasures assemblage =
      CommunityStats(p, pool.table, pool.TotalIndividuals, &SpeciesRow::AssInd, pool.Biomass);
  // An assemblage without species ends the stage with neither measures nor sample-size analysis;
  // an empty total sample, further down, still leaves the assemblage recorded.
  if (assemblage.S == 0) return;
  recorder.AssemblageMeasured(assemblage);

  // The same calculation as for the assemblage, with the member pointer choosing the sampled
  // counts; the biomass passed must belong to the same counts.
  const CommunityMeasures sample =
      CommunityStats(p, pool.table, pool.TotalIndividuals, &SpeciesRow::SampledInd, pool.SampleBiomass);
  if (sample.S == 0) return;
  recorder.TotalSampleMeasured(p, sample);

  AnalyseSampleSizes(p, random, set.layout, assemblage.S,
                     [&recorder](const SampleSizeCurves& curves) { recorder.SampleSizeAnalysed(curves); });
}

SetOutcome RunPipeline(RunState& state, SetRecorder& recorder, DynamicsObserver* watcher) {
  const RunSettings& p = state.settings;
  // Has to precede the SetState, whose arrays are sized and checked with this species count and
  // the pool's TotalIndividuals.
  if (FileSource(p)) state.settings.Species = ReadDistribution(p, state.pool, state.console, state.inputs.distribution);
  ReportPool(state.console, p, state.pool.TotalIndividuals);
  SetState set(p, state.pool);
  recorder.SetStarted(p);

  LayOutSet(p, state.random, set, recorder);
  SetOutcome outcome;
  if (ConstructCommunity(state, set, recorder)) {
    outcome.constructed = true;
    // Counted before the dynamics, which work on this same grid.
    outcome.individualsPlaced = set.grid.GridTotal();
    outcome.totalIndividuals = state.pool.TotalIndividuals;
    Dynamics(state, set, recorder, watcher, outcome);
    StatisticsStage(p, state.random, state.pool, set, recorder);
  }
  // Stands outside the branch above, so it also runs for a set whose construction stopped.
  if (p.FracM == FractalMethod::super || p.FracM == FractalMethod::rmd) {
    recorder.HabitatScaled(p, ScalingAnalysis(p, set.habitat, set.habitatTerms.superTerms));
  }
  // p follows state.settings, so this is the count after the dynamics, not the one the set started
  // with.
  outcome.speciesRows = p.Species;
  recorder.SetFinished(outcome);
  state.parameters = LeftForNextSet(p, set);
  return outcome;
}

}  // namespace varokin
