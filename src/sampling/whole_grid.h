// The whole grid as a community of its own, read from the cell grid: at the
// end of the dynamics with every measure of a community and its species,
// and at the moments of the dynamics as a census of its species,
// individuals, Fisher's alpha and theta estimate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/cell_grid.h"
#include "base/run_settings.h"
#include "base/species_table.h"
#include "sampling/community_stats.h"

namespace varokin {

// A species alive on the whole grid after the dynamics.
struct GridSpecies {
  int64_t speciesNumber = 0;
  float weight = 0.0f;
  int64_t individuals = 0;  // on the whole grid
  int64_t genus = 0;
  int64_t family = 0;
};

// The whole grid after the dynamics, before sampling.
struct GridCommunity {
  std::vector<GridSpecies> species;  // the species alive, in row order
  CommunityMeasures measures;        // of their abundances, with their biomass
};

// Rows 1 .. Species of the species table with their individuals on the
// grid; totalIndividuals counts the files' theta.
GridCommunity MeasureWholeGrid(const RunSettings& settings, const CellGrid& grid, const SpeciesTable& table,
                               int64_t totalIndividuals);

// The whole grid at one moment of the dynamics.
struct GridCensus {
  int32_t species = 0;                  // alive: with an individual anywhere on the grid
  int64_t individuals = 0;              // on the grid
  float alpha = 0.0f;                   // Fisher's alpha of these two, as a community's (1000 when N <= S)
  std::optional<double> thetaEstimate;  // EwensTheta of these two
};

// Species rows 1 .. species (those in use, as speciation grows them).
GridCensus CensusOfGrid(int32_t species, const CellGrid& grid);

}  // namespace varokin
