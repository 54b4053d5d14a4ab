/*
 * Joins each row of the sets table with three outcomes looked up by set and replicate in the
 * community and area fit tables, then compares the joined rows to find the parameters that differ.
 * The list of parameter columns is worked out once and serves both steps, so a column tested for
 * variation is present in the summary rows. An outcome without a matching row travels as null, not
 * as an error.
 */
#include "report/sweep_views.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace varokin {

namespace {

using nlohmann::json;

// Columns of the sets table that tell what a set is or what it came to
// rather than what was asked for: never swept over.
constexpr std::array<std::string_view, 14> kNotParameters = {
    "label",     "stream_seed", "engine",       "program_version", "source",         "body_weights",    "print_initial",
    "grid_file", "areal_cells", "max_sa_units", "min_sa_units",    "min_d_per_cell", "min_individuals", "constructed"};

// The sets table's columns from Areal to DispSD are the parameters of the
// parameter file; the columns after them are derived or outcomes.
std::vector<const TableColumn*> ParameterColumns() {
  std::vector<const TableColumn*> columns;
  bool inside = false;
  // The schema's column order decides the range. Both bounds are included, because the start is
  // tested before the push and the end after it. The pointers refer to the schema's own columns
  // and must not outlive them.
  for (const TableColumn& column : SchemaOf(Table::sets).columns) {
    if (column.name == "areal_as_given_cells") inside = true;
    if (inside && std::find(kNotParameters.begin(), kNotParameters.end(), column.name) == kNotParameters.end())
      columns.push_back(&column);
    if (column.name == "disp_sd_cells") break;
  }
  return columns;
}

// The first matching row wins. Null when there is none, so the summary row still gets the key.
json Outcome(const RunTables& tables, int64_t set, int64_t replicate, const char* column) {
  for (const json& row : RowsOf(tables.community, set))
    if (row["replicate"] == replicate && row["community"] == "assemblage") return row[column];
  return nullptr;
}

// Two passes: the first finds the replicate's largest sample size over fits of all kinds, the
// second looks for the power fit of that size. With sizes 1, 2 and 5 it reads the row at 5; if
// that row is absent the result is null, without falling back to 2.
json SpeciesAreaExponent(const RunTables& tables, int64_t set, int64_t replicate) {
  int64_t largest = 0;
  for (const json& row : RowsOf(tables.areaFits, set))
    if (row["replicate"] == replicate && row["sample_units"].is_number())
      largest = std::max(largest, row["sample_units"].get<int64_t>());
  for (const json& row : RowsOf(tables.areaFits, set)) {
    if (row["replicate"] != replicate || row["sample_units"] != largest || row["relationship"] != "species_area" ||
        row["model"] != "power")
      continue;
    // Slope, intercept and r_squared that are all zero or without a number mean that no fit was
    // made. One nonzero value among them is enough for the slope to be passed on, even a slope of
    // 0.
    const bool fitted = NumberIn(row, "slope").value_or(0) != 0 || NumberIn(row, "intercept").value_or(0) != 0 ||
                        NumberIn(row, "r_squared").value_or(0) != 0;
    return fitted ? row["slope"] : json(nullptr);
  }
  return nullptr;
}

}  // namespace

SweepViews BuildSweepViews(const RunTables& tables) {
  SweepViews views;
  const auto parameters = ParameterColumns();
  for (const auto& [set, rows] : tables.sets) {
    views.replicatesPerSet = std::max(views.replicatesPerSet, static_cast<int64_t>(ReplicatesOf(tables, set).size()));
    for (const json& row : rows) {
      const int64_t replicate = row["replicate"].get<int64_t>();
      json summary = {{"set", set}, {"replicate", replicate}, {"label", row["label"]}};
      for (const TableColumn* column : parameters) summary[std::string(column->name)] = row[std::string(column->name)];
      summary["species_richness"] = Outcome(tables, set, replicate, "species_richness");
      summary["fisher_alpha"] = Outcome(tables, set, replicate, "fisher_alpha");
      summary["sar_z"] = SpeciesAreaExponent(tables, set, replicate);
      views.summary.push_back(std::move(summary));
    }
  }
  for (const TableColumn* column : parameters) {
    const std::string name(column->name);
    // Comparing with the first row is enough: if two rows differ, at least one of them differs
    // from the first. Nulls compare equal, so a column empty throughout does not vary. Without
    // rows the comparison, and with it front(), is not reached.
    const bool varies = std::any_of(views.summary.begin(), views.summary.end(),
                                    [&](const json& row) { return row[name] != views.summary.front()[name]; });
    if (varies)
      views.varying.push_back(
          {name, std::string(column->unit), column->type == ColumnType::integer || column->type == ColumnType::number});
  }
  return views;
}

}  // namespace varokin
