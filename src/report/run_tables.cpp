/*
 * Loads a run's tables folder into one RunTables value, which the report's views then read.
 * ReadRunTables first checks that the folder exists, then fills the value table by table; rows
 * stay JSON objects grouped by set, while the measures of single sample units are folded into sums
 * as they stream past. The sets table has to be read before the habitat maps, which are built with
 * it. RowsOf, NumberIn and ReplicatesOf are the lookups for the loaded rows: an absent set gives
 * an empty array and a cell without a number gives nullopt, so callers can loop without special
 * cases.
 */
#include "report/run_tables.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "results/data_package.h"

namespace varokin {

namespace {

// The sample units of each set summed per replicate and moment, a row at a
// time: a run of many units and reports need not be held.
std::map<int64_t, std::vector<UnitMoment>> ReadUnitMoments(const std::filesystem::path& tablesDir) {
  std::map<int64_t, std::vector<UnitMoment>> moments;
  ForEachRow(tablesDir, Table::unitMeasures, {"moment", "cycle", "unit", "species_richness", "individuals"}, {"moment"},
             [&moments](int64_t set, nlohmann::json&& row) {
               const std::string moment = row["moment"].get<std::string>();
               // Other moments must not get through: AddDynamics labels whatever is neither a
               // progress report nor after_dynamics as "before the dynamics".
               if (moment != "before_dynamics" && moment != "progress_report" && moment != "after_dynamics") return;
               const int64_t replicate = row["replicate"].get<int64_t>();
               // Outside progress reports the cycle is fixed at 0, so the units of one moment
               // share a key whatever their cycle cell holds. AddDynamics later puts
               // after_dynamics at the replicate's cycles_run.
               const int64_t cycle =
                   moment == "progress_report" ? static_cast<int64_t>(NumberIn(row, "cycle").value_or(0)) : 0;
               std::vector<UnitMoment>& list = moments[set];
               // The units of one moment follow each other in the table: the
               // search ends at once.
               const auto found = std::find_if(list.rbegin(), list.rend(), [&](const UnitMoment& m) {
                 // The cycle is part of the key because two progress reports of one replicate
                 // differ in nothing else.
                 return m.replicate == replicate && m.moment == moment && m.cycle == cycle;
               });
               // The reference points into the list, which may move when it grows, so it is not
               // kept beyond this row.
               UnitMoment& m =
                   found != list.rend() ? *found : list.emplace_back(UnitMoment{replicate, moment, cycle, 0.0, 0.0, 0});
               // An empty cell adds 0 but its unit is still counted: richness 12, empty and 9 give
               // species 21 over 3 units.
               m.species += NumberIn(row, "species_richness").value_or(0);
               m.individuals += NumberIn(row, "individuals").value_or(0);
               ++m.units;
             });
  return moments;
}

// The provenance of datapackage.json: text values of its "provenance"
// object; none for a descriptor that is missing, malformed or without one.
std::vector<std::pair<std::string, std::string>> ReadProvenance(const std::filesystem::path& tablesDir) {
  std::ifstream in(tablesDir / kDataPackageName, std::ios::binary);
  in.exceptions(std::ios::badbit);  // no memory for the stream's buffer is no missing provenance
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions turned off, malformed or empty text gives a discarded value, which is not an
  // object, so a missing file ends in the same early return. The ordered type keeps the fields in
  // the file's order.
  const nlohmann::ordered_json package = nlohmann::ordered_json::parse(text, nullptr, false);
  std::vector<std::pair<std::string, std::string>> fields;
  if (!package.is_object() || !package.contains("provenance") || !package["provenance"].is_object()) return fields;
  for (const auto& [name, value] : package["provenance"].items())
    if (value.is_string()) fields.emplace_back(name, value.get<std::string>());
  return fields;
}

}  // namespace

RunTables ReadRunTables(const std::filesystem::path& tablesDir) {
  std::error_code error;
  // The overload with an error code does not throw, so a path that cannot be examined is reported
  // as a missing folder too.
  if (!std::filesystem::is_directory(tablesDir, error))
    throw TablesError(tablesDir.string() + ": no tables folder (a run writes one unless --no-tables is given)");
  RunTables t;
  t.sets = ReadWholeTable(tablesDir, Table::sets);
  // The second list names the required columns. Those in the first list alone may have empty
  // cells, so their readers go through NumberIn or pass the cell on as it is.
  t.community = ReadTable(tablesDir, Table::community,
                          {"community", "species_richness", "individuals", "rank_abundance_slope",
                           "rank_abundance_intercept", "shannon_diversity", "fisher_alpha", "theta_estimate"},
                          {"community"});
  t.species = ReadTable(tablesDir, Table::species, {"species", "weight_class", "placed_individuals"},
                        {"species", "weight_class"});
  t.speciesSamples = ReadTable(tablesDir, Table::speciesSamples, {"species", "individuals_sampled"}, {"species"});
  t.gridSpecies = ReadTable(tablesDir, Table::gridSpecies, {"species", "individuals"}, {"species", "individuals"});
  t.gridSeries = ReadTable(tablesDir, Table::gridSeries,
                           {"cycle", "individuals_handled", "species_alive", "individuals", "theta_estimate"},
                           {"cycle", "individuals_handled", "species_alive"});
  t.weightClasses = ReadTable(tablesDir, Table::weightClasses, {"weight_class", "expected_species"}, {"weight_class"});
  t.sampleSizeCurves = ReadTable(tablesDir, Table::sampleSizeCurves, {"sample_units", "k", "endemics", "species_curve"},
                                 {"sample_units", "k"});
  t.areaFits = ReadTable(tablesDir, Table::areaFits,
                         {"sample_units", "relationship", "model", "intercept", "slope", "r_squared"},
                         {"sample_units", "relationship", "model"});
  t.sampleUnits = ReadTable(tablesDir, Table::sampleUnits, {"unit", "x", "y", "sample_area_cells"}, {"unit"});
  t.unitMoments = ReadUnitMoments(tablesDir);
  t.timeSeries = ReadTable(tablesDir, Table::timeSeries,
                           {"cycle", "births", "deaths", "emigrations", "immigrations", "source_births"}, {"cycle"});
  t.habitat = ReadHabitatMaps(tablesDir, t.sets);
  t.provenance = ReadProvenance(tablesDir);
  return t;
}

const nlohmann::json& RowsOf(const RowsBySet& table, int64_t set) {
  // The function returns a reference, so the empty array has to outlive the call.
  static const nlohmann::json kNone = nlohmann::json::array();
  const auto found = table.find(set);
  return found == table.end() ? kNone : found->second;
}

std::optional<double> NumberIn(const nlohmann::json& row, const char* column) {
  const auto found = row.find(column);
  if (found == row.end() || !found->is_number()) return std::nullopt;
  return found->get<double>();
}

std::vector<int64_t> ReplicatesOf(const RunTables& tables, int64_t set) {
  std::vector<int64_t> replicates;
  for (const nlohmann::json& row : RowsOf(tables.sets, set))
    if (row["replicate"].is_number_integer()) replicates.push_back(row["replicate"].get<int64_t>());
  std::sort(replicates.begin(), replicates.end());
  // unique drops only equal neighbours, hence the sort before it: 2, 1, 2 becomes 1, 2, 2 and then
  // 1, 2.
  replicates.erase(std::unique(replicates.begin(), replicates.end()), replicates.end());
  return replicates;
}

}  // namespace varokin
