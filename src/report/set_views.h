// The data of one parameter set's plots, derived from the run's tables:
// named datasets the page hands to the plot specifications when the set is
// chosen, and the set's parameters as rows of a table.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "report/run_tables.h"

namespace varokin {

// An object of named datasets (arrays of rows): species_area, area_fits,
// rank_abundance, rank_fits, weight_classes, habitat, units, dynamics_species,
// dynamics_individuals, events; and parameters: the values of the set's
// columns of the sets table, in the order of SetParameterColumns.
nlohmann::json SetViews(const RunTables& tables, int64_t set);

// The columns of the sets table: {column, unit, meaning} each, once for all
// sets.
nlohmann::json SetParameterColumns();

}  // namespace varokin
