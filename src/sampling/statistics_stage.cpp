/*
 * Runs the closing statistics of a set in a fixed order: species rows first, then the assemblage,
 * the total sample and the sample-size analysis. Each later step is reached only if the one before
 * it found species, so an empty community or sample ends the stage early.
 */
#include "sampling/statistics_stage.h"

#include "results/cells_file.h"
#include "results/sample_state.h"
#include "sampling/community_lines.h"
#include "sampling/community_stats.h"
#include "sampling/sample_size_analysis.h"
#include "sampling/sample_units.h"
#include "sampling/species_sample_stats.h"

namespace varokin {

void StatisticsStage(RunState& state) {
  WriteCellsSpeciesDataLine(state);
  for (int32_t s = 1; s <= state.settings.Species; ++s) {
    AggregateSamples(state, s);
    WriteCellsSpeciesRow(state, s);
    SpeciesSampleStats(state, s);
  }
  // The community after the dynamics; not written when no Succession file
  // was opened (a dialogue set without succession study or initial print).
  if (state.files.succession.IsOpen()) WriteSampleState(state, SampleStateMode::Normal);

  if (state.pool.RowsAssigned == 0) return;
  const CommunityMeasures assemblage = CommunityStats(state, &SpeciesRow::AssInd, state.pool.Biomass);
  if (assemblage.S == 0) return;
  state.files.distribution.Line(AssemblageHeading());
  state.files.distribution.Line(AssemblageLine(assemblage));

  // The same measures as for the assemblage, now on SampledInd, so the species loop above must
  // have finished.
  const CommunityMeasures sample = CommunityStats(state, &SpeciesRow::SampledInd, state.pool.SampleBiomass);
  if (sample.S == 0) return;
  state.files.sample.Line(TotalSampleHeading());
  state.files.sample.Line(TotalSampleLine(sample, state.settings));

  // Reached only with a nonzero assemblage richness, since the zero case has already returned.
  AnalyseSampleSizes(state, assemblage.S);
}

}  // namespace varokin
