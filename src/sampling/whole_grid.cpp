/*
 * Measures the community on the whole grid, in full or as a short census. Both ways walk the
 * species rows from 1 and take the individuals from the grid's own totals, so the sample counts
 * play no part.
 */
#include "sampling/whole_grid.h"

#include "sampling/ewens_theta.h"
#include "sampling/fisher_alpha.h"

namespace varokin {

GridCommunity MeasureWholeGrid(const RunSettings& settings, const CellGrid& grid, const SpeciesTable& table,
                               int64_t totalIndividuals) {
  GridCommunity community;
  std::vector<double> abundances;
  float biomass = 0.0f;
  for (int32_t s = 1; s <= settings.Species; ++s) {
    const int64_t individuals = grid.SpeciesTotal(s);
    // A row without individuals still adds a 0 here, which keeps row s at index s - 1; only the
    // species list leaves it out.
    abundances.push_back(static_cast<double>(individuals));
    // As the total sample's biomass adds up its species, row by row.
    biomass = biomass + static_cast<float>(individuals) * table[s].Weight;
    if (individuals > 0) {
      community.species.push_back(GridSpecies{static_cast<int64_t>(table[s].SpeNo), table[s].Weight, individuals,
                                              static_cast<int64_t>(table[s].Genus),
                                              static_cast<int64_t>(table[s].Family)});
    }
  }
  community.measures = MeasureAbundances(settings, abundances, totalIndividuals, biomass);
  return community;
}

GridCensus CensusOfGrid(int32_t species, const CellGrid& grid) {
  GridCensus census;
  for (int32_t s = 1; s <= species; ++s) {
    if (grid.SpeciesTotal(s) > 0) ++census.species;
  }
  census.individuals = grid.GridTotal();
  // With no species alive alpha keeps its default of 0, while the theta estimate is asked for even
  // then.
  if (census.species > 0) census.alpha = FisherAlpha(census.species, static_cast<float>(census.individuals));
  census.thetaEstimate = EwensTheta(census.species, census.individuals);
  return census;
}

}  // namespace varokin
