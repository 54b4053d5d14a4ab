/*
 * Loads a run's tables into one RunTables and offers the small lookups the views are built with.
 * ReadRunTables checks the folder first and then reads table by table; RowsOf, NumberIn and
 * ReplicatesOf turn a missing set or an empty cell into an empty result, so callers need no checks
 * of their own for these.
 */
#include "report/run_tables.h"

#include <algorithm>

namespace varokin {

RunTables ReadRunTables(const std::filesystem::path& tablesDir) {
  std::error_code error;
  // With the error_code overload a path that cannot be examined gives false instead of a
  // filesystem exception, and so ends in the same TablesError.
  if (!std::filesystem::is_directory(tablesDir, error))
    throw TablesError(tablesDir.string() + ": no tables folder (a run writes one unless --no-tables is given)");
  RunTables t;
  t.sets = ReadWholeTable(tablesDir, Table::sets);
  t.community = ReadTable(tablesDir, Table::community,
                          {"community", "species_richness", "individuals", "rank_abundance_slope",
                           "rank_abundance_intercept", "fisher_alpha"},
                          {"community"});
  t.species = ReadTable(tablesDir, Table::species, {"species", "weight_class", "placed_individuals"},
                        {"species", "weight_class"});
  t.speciesSamples = ReadTable(tablesDir, Table::speciesSamples, {"species", "individuals_sampled"}, {"species"});
  t.weightClasses = ReadTable(tablesDir, Table::weightClasses, {"weight_class", "expected_species"}, {"weight_class"});
  t.sampleSizeCurves = ReadTable(tablesDir, Table::sampleSizeCurves, {"sample_units", "k", "endemics", "species_curve"},
                                 {"sample_units", "k"});
  t.areaFits = ReadTable(tablesDir, Table::areaFits,
                         {"sample_units", "relationship", "model", "intercept", "slope", "r_squared"},
                         {"sample_units", "relationship", "model"});
  t.sampleUnits = ReadTable(tablesDir, Table::sampleUnits, {"unit", "x", "y", "sample_area_cells"}, {"unit"});
  t.unitMeasures = ReadTable(tablesDir, Table::unitMeasures,
                             {"moment", "cycle", "unit", "species_richness", "individuals"}, {"moment"});
  t.timeSeries = ReadTable(tablesDir, Table::timeSeries,
                           {"cycle", "births", "deaths", "emigrations", "immigrations", "source_births"}, {"cycle"});
  t.habitat =
      ReadTable(tablesDir, Table::habitat, {"block_size_cells", "x", "y", "habitat"}, {"block_size_cells", "x", "y"});
  return t;
}

const nlohmann::json& RowsOf(const RowsBySet& table, int64_t set) {
  // One shared empty array outlives the call, so a reference can be returned for an unknown set
  // too. For a known set the reference points into the table and lasts only as long as that
  // table's entry.
  static const nlohmann::json kNone = nlohmann::json::array();
  const auto found = table.find(set);
  return found == table.end() ? kNone : found->second;
}

std::optional<double> NumberIn(const nlohmann::json& row, const char* column) {
  const auto found = row.find(column);
  // An absent column and a cell that is not a number give the same empty result.
  if (found == row.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::vector<int64_t> ReplicatesOf(const RunTables& tables, int64_t set) {
  std::vector<int64_t> replicates;
  for (const nlohmann::json& row : RowsOf(tables.sets, set))
    if (row["replicate"].is_number_integer()) replicates.push_back(row["replicate"].get<int64_t>());
  std::sort(replicates.begin(), replicates.end());
  // std::unique drops only neighbouring repeats, hence the sort before it: 2, 1, 2 becomes 1, 2, 2
  // and then 1, 2.
  replicates.erase(std::unique(replicates.begin(), replicates.end()), replicates.end());
  return replicates;
}

}  // namespace varokin
