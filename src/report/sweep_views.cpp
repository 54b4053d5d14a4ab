/*
 * Collects measures of the sets and replicates into the datasets that compare sets with each
 * other. BuildSweepViews goes through the sets table: a row gives one summary row and a point for
 * each measure that has a number, and once a set's rows are done, its points are reduced to a mean
 * row per measure. Only when the summary is complete can it tell which parameters vary and choose
 * their axis scales. The ids in kMeasures link points and means, and the parameter values are
 * copied into both so that any of them can serve as an axis.
 */
#include "report/sweep_views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace varokin {

namespace {

using nlohmann::json;

// A row's cell, null where the row has no such column.
const json& Cell(const json& row, const std::string& column) {
  // Callers get a reference, so the null has to outlive the call.
  static const json kNone;
  const auto found = row.find(column);
  return found == row.end() ? kNone : *found;
}

// The ids key the values collected per set, so they must differ from each other. A community or
// column name that matches nothing in the community table gives null, and the measure then has no
// points.
constexpr OverviewMeasure kMeasures[] = {
    {"grid_species", "grid_after_dynamics", "species_richness",
     "Species on the whole grid after the dynamics (species)"},
    {"grid_alpha", "grid_after_dynamics", "fisher_alpha", "Fisher's alpha of the whole grid after the dynamics"},
    {"grid_theta", "grid_after_dynamics", "theta_estimate", "θ estimate of the whole grid after the dynamics"},
    {"grid_shannon", "grid_after_dynamics", "shannon_diversity", "Shannon's H of the whole grid after the dynamics"},
    {"sample_species", "total_sample", "species_richness", "Species in the total sample after the dynamics (species)"},
    {"sample_alpha", "total_sample", "fisher_alpha", "Fisher's alpha of the total sample after the dynamics"},
    {"sar_z", "", "", "Species–area exponent z of the largest sample after the dynamics"},
};

// Columns of the sets table that tell what a set is or what it came to
// rather than what was asked for: never swept over.
constexpr std::array<std::string_view, 14> kNotParameters = {
    "label",     "stream_seed", "engine",       "program_version", "source",         "body_weights",    "print_initial",
    "grid_file", "areal_cells", "max_sa_units", "min_sa_units",    "min_d_per_cell", "min_individuals", "constructed"};

// The sets table's columns from Areal to DispSD are the parameters of the
// parameter file; the columns after them are derived or outcomes.
std::vector<const TableColumn*> ParameterColumns() {
  // The result depends on the order of the schema: it takes the columns from areal_as_given_cells
  // up to and including disp_sd_cells, less those in kNotParameters. A new column placed between
  // the two becomes a parameter unless it is listed there.
  std::vector<const TableColumn*> columns;
  bool inside = false;
  for (const TableColumn& column : SchemaOf(Table::sets).columns) {
    if (column.name == "areal_as_given_cells") inside = true;
    if (inside && std::find(kNotParameters.begin(), kNotParameters.end(), column.name) == kNotParameters.end())
      columns.push_back(&column);
    if (column.name == "disp_sd_cells") break;
  }
  return columns;
}

json CommunityValue(const RunTables& tables, int64_t set, int64_t replicate, const char* community,
                    const char* column) {
  // The first row that matches both replicate and community decides; without one the value is
  // null, which the callers treat as not measured.
  for (const json& row : RowsOf(tables.community, set))
    if (Cell(row, "replicate") == replicate && Cell(row, "community") == community) return Cell(row, column);
  return nullptr;
}

json SpeciesAreaExponent(const RunTables& tables, int64_t set, int64_t replicate) {
  // Smaller sample sizes are fitted as well, so the largest one is found first and only its power
  // fit is used, as in the species–area plot of a single set.
  int64_t largest = 0;
  for (const json& row : RowsOf(tables.areaFits, set))
    if (Cell(row, "replicate") == replicate && Cell(row, "sample_units").is_number())
      largest = std::max(largest, Cell(row, "sample_units").get<int64_t>());
  for (const json& row : RowsOf(tables.areaFits, set)) {
    if (Cell(row, "replicate") != replicate || Cell(row, "sample_units") != largest ||
        Cell(row, "relationship") != "species_area" || Cell(row, "model") != "power")
      continue;
    // A fit whose three numbers are 0 or empty was not made. It returns null, because an exponent
    // of 0 would be drawn as a point and pull the mean down.
    const bool fitted = NumberIn(row, "slope").value_or(0) != 0 || NumberIn(row, "intercept").value_or(0) != 0 ||
                        NumberIn(row, "r_squared").value_or(0) != 0;
    return fitted ? Cell(row, "slope") : json(nullptr);
  }
  return nullptr;
}

json MeasureValue(const RunTables& tables, int64_t set, int64_t replicate, const OverviewMeasure& m) {
  // A measure with an empty community name is not in the community table but comes from the area
  // fits.
  if (*m.community == '\0') return SpeciesAreaExponent(tables, set, replicate);
  return CommunityValue(tables, set, replicate, m.community, m.column);
}

// The axis a numeric parameter is drawn on, from the values it takes.
void ChooseScale(SweepParameter& parameter, const std::set<double>& values) {
  // The count is set before the early returns, which leave the scale at its default.
  parameter.distinct = values.size();
  if (values.empty()) return;
  double smallestPositive = 0.0;
  // The set is in increasing order, so the first positive value is the smallest one.
  for (const double v : values)
    if (v > 0.0) {
      smallestPositive = v;
      break;
    }
  const double largest = *values.rbegin();
  // Up to a factor of 10 the default scale is kept, as for 1, 5, 10. The values 0.001, 0.01, 0.1
  // get "log"; 0, 1, 100 get "symlog" with constant 1, because a logarithmic axis has no zero.
  // With a negative value the default stays.
  if (smallestPositive <= 0.0 || largest / smallestPositive <= 10.0) return;
  if (*values.begin() > 0.0) {
    parameter.scale = "log";
  } else if (*values.begin() == 0.0) {
    parameter.scale = "symlog";
    parameter.symlogConstant = smallestPositive;
  }
}

// The mean of the values and their standard deviation (n - 1; 0 for one).
std::pair<double, double> MeanAndSd(const std::vector<double>& values) {
  // The values must not be empty, or the mean divides by zero; the caller passes only lists that
  // received a number. For 10 and 14 the mean is 12 and the deviation is sqrt(8 / 1) = 2.83.
  double mean = 0.0;
  for (const double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double squares = 0.0;
  for (const double v : values) squares += (v - mean) * (v - mean);
  const double sd = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0.0;
  return {mean, sd};
}

}  // namespace

std::span<const OverviewMeasure> OverviewMeasures() { return kMeasures; }

SweepViews BuildSweepViews(const RunTables& tables) {
  SweepViews views;
  const auto parameters = ParameterColumns();
  for (const auto& [set, rows] : tables.sets) {
    // This is the largest number of replicates found in a set, not a number that each set reaches.
    views.replicatesPerSet = std::max(views.replicatesPerSet, static_cast<int64_t>(ReplicatesOf(tables, set).size()));
    json first;                                         // the set's parameters, from its first row
    std::map<std::string, std::vector<double>> values;  // of each measure, over the replicates
    for (const json& row : rows) {
      const int64_t replicate = Cell(row, "replicate").get<int64_t>();
      json parameterValues = json::object();
      for (const TableColumn* column : parameters)
        parameterValues[std::string(column->name)] = Cell(row, std::string(column->name));
      json summary = {{"set", set}, {"replicate", replicate}, {"label", Cell(row, "label")}};
      summary.update(parameterValues);
      summary["grid_species"] = CommunityValue(tables, set, replicate, "grid_after_dynamics", "species_richness");
      summary["grid_alpha"] = CommunityValue(tables, set, replicate, "grid_after_dynamics", "fisher_alpha");
      summary["grid_theta"] = CommunityValue(tables, set, replicate, "grid_after_dynamics", "theta_estimate");
      summary["sample_species"] = CommunityValue(tables, set, replicate, "total_sample", "species_richness");
      summary["sar_z"] = SpeciesAreaExponent(tables, set, replicate);
      summary["richness_verdict"] = Cell(row, "richness_verdict");
      views.summary.push_back(std::move(summary));
      for (const OverviewMeasure& m : kMeasures) {
        const json value = MeasureValue(tables, set, replicate, m);
        // A replicate without the measure gives no point and does not count in the mean, so the
        // "replicates" of a mean row can be fewer than the set has.
        if (!value.is_number()) continue;
        json point = {
            {"set", set}, {"replicate", replicate}, {"label", Cell(row, "label")}, {"measure", m.id}, {"value", value}};
        point.update(parameterValues);
        views.points.push_back(std::move(point));
        values[m.id].push_back(value.get<double>());
      }
      // The values are moved out only here, after the summary and the points have copied them.
      // Later rows find an object instead of null and leave it alone.
      if (first.is_null()) first = std::move(parameterValues);
    }
    // Going through kMeasures instead of the map keeps the mean rows in the order of that table,
    // not in that of the ids.
    for (const OverviewMeasure& m : kMeasures) {
      const auto found = values.find(m.id);
      if (found == values.end()) continue;
      const std::vector<double>& v = found->second;
      const auto [mean, sd] = MeanAndSd(v);
      // Values 10 and 14 give low 9.17 and high 14.83, beside min 10 and max 14. With one
      // replicate the deviation is 0 and low, high, min and max all equal the mean.
      json row = {{"set", set},
                  {"label", Cell(rows.front(), "label")},
                  {"measure", m.id},
                  {"mean", mean},
                  {"sd", sd},
                  {"low", mean - sd},
                  {"high", mean + sd},
                  {"min", *std::min_element(v.begin(), v.end())},
                  {"max", *std::max_element(v.begin(), v.end())},
                  {"replicates", v.size()}};
      row.update(first);
      views.means.push_back(std::move(row));
    }
  }
  for (const TableColumn* column : parameters) {
    const std::string name(column->name);
    // Comparing with the first row is enough, since the values are all equal exactly when each
    // equals the first. Null against a number counts as a difference. Without rows the test is
    // never called, so front() is not reached.
    const bool varies = std::any_of(views.summary.begin(), views.summary.end(), [&](const json& row) {
      return Cell(row, name) != Cell(views.summary.front(), name);
    });
    if (!varies) continue;
    // Whether a parameter is numeric follows from the column's declared type, not from its cells.
    SweepParameter parameter{name, std::string(column->unit),
                             column->type == ColumnType::integer || column->type == ColumnType::number};
    std::set<double> numbers;
    std::set<std::string> words;
    for (const json& row : views.summary) {
      const json& value = Cell(row, name);
      // Null cells enter neither set, so a parameter that is empty in some rows and 5 in the
      // others varies, yet has one distinct value.
      if (value.is_number()) numbers.insert(value.get<double>());
      if (value.is_string()) words.insert(value.get<std::string>());
    }
    if (parameter.numeric) {
      ChooseScale(parameter, numbers);
    } else {
      parameter.distinct = words.size();
    }
    views.varying.push_back(std::move(parameter));
  }
  return views;
}

}  // namespace varokin
