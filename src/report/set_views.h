// The data of one parameter set's plots, derived from the run's tables:
// named datasets the page hands to the plot descriptions when the set is
// chosen, and the set's parameters as rows of a table.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "report/run_tables.h"

namespace varokin {

// An object of named datasets (each in the form of CompactRows): species_area, area_fits,
// rank_abundance, rank_fits, weight_classes, habitat, units, dynamics_species,
// dynamics_individuals, events; and parameters: the values of the set's
// columns of the sets table, in the order of SetParameterColumns.
nlohmann::json SetViews(const RunTables& tables, int64_t set);

// Rows of a dataset with their field names written once: {fields: [names],
// rows: [[values in the order of fields], ...]}; the page turns them back
// into objects for the set it draws. Keeps a report of many sets small.
nlohmann::json CompactRows(const nlohmann::json& rows);

// The columns of the sets table: {column, unit, meaning} each, once for all
// sets.
nlohmann::json SetParameterColumns();

}  // namespace varokin
