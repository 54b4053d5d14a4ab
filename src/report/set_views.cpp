/*
 * Turns the loaded rows of one set into the datasets its plots draw. SetViews passes a single JSON
 * object through the Add functions, which share nothing but that object and the read-only tables;
 * each stores its own named arrays of row objects there, and they stay empty when the set has no
 * rows. CompactRows then rewrites those arrays into field names and value lists. The parameters
 * are added after that step, because they are a plain list of values matched by position with
 * SetParameterColumns, not rows with fields.
 */
#include "report/set_views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace varokin {

namespace {

using nlohmann::json;

int64_t ReplicateOf(const json& row) { return row["replicate"].get<int64_t>(); }

// The columns read this way are required ones (ReadRunTables), so 0 stands
// only for a cell that cannot be empty.
int64_t IntegerIn(const json& row, const char* column) {
  return static_cast<int64_t>(NumberIn(row, column).value_or(0));
}

// The species–area data of the largest sample size: the species and endemics
// curves over the area of the first k units, and the fits at those areas.
void AddSpeciesArea(const RunTables& tables, int64_t set, json& views) {
  // The JSON object keeps its members in a std::map, so this reference stays valid when further
  // keys are added. The other Add functions rely on this too.
  json& observed = views["species_area"] = json::array();
  json& fitted = views["area_fits"] = json::array();
  for (const int64_t replicate : ReplicatesOf(tables, set)) {
    std::map<int64_t, double> area;  // sample units k -> area of the first k units
    for (const json& row : RowsOf(tables.sampleUnits, set))
      if (ReplicateOf(row) == replicate && NumberIn(row, "sample_area_cells"))
        area[IntegerIn(row, "unit")] = *NumberIn(row, "sample_area_cells");
    // Only the curves and fits of the replicate's largest sample size are drawn: with rows for 4
    // and 9 sample units, those for 4 are skipped.
    int64_t largest = 0;
    for (const json& row : RowsOf(tables.sampleSizeCurves, set))
      if (ReplicateOf(row) == replicate) largest = std::max(largest, IntegerIn(row, "sample_units"));
    for (const json& row : RowsOf(tables.sampleSizeCurves, set)) {
      if (ReplicateOf(row) != replicate || IntegerIn(row, "sample_units") != largest) continue;
      // The curve row's k is looked up as a unit number, since the area stored for unit k is that
      // of the first k units. A k without a positive area has no place on a logarithmic axis and
      // is dropped.
      const auto a = area.find(IntegerIn(row, "k"));
      if (a == area.end() || a->second <= 0) continue;
      for (const auto& [column, series] : {std::pair{"species_curve", "species"}, {"endemics", "endemics"}}) {
        const auto count = NumberIn(row, column);
        // Zero cannot be drawn on a logarithmic axis either: a row with 12 species and 0 endemics
        // gives one point, not two.
        if (count && *count > 0)
          observed.push_back({{"replicate", replicate},
                              {"units", row["k"]},
                              {"area_cells", a->second},
                              {"series", series},
                              {"species", *count}});
      }
    }
    for (const json& fit : RowsOf(tables.areaFits, set)) {
      if (ReplicateOf(fit) != replicate || IntegerIn(fit, "sample_units") != largest) continue;
      const double intercept = NumberIn(fit, "intercept").value_or(0);
      const double slope = NumberIn(fit, "slope").value_or(0);
      const double r2 = NumberIn(fit, "r_squared").value_or(0);
      // Empty cells were read as 0 above, so a row whose three cells are empty is skipped like one
      // that holds zeros.
      if (intercept == 0 && slope == 0 && r2 == 0) continue;  // no fit was made
      const bool power = fit["model"] == "power";
      const std::string series = (fit["relationship"] == "endemics_area" ? "endemics–area " : "species–area ") +
                                 std::string(power ? "power fit" : "exponential fit");
      // A power law is straight on the plot's log axes: its two ends draw it.
      const int64_t first = area.empty() ? 0 : area.begin()->first;
      // The map runs through the units in increasing order, so the first one beyond the largest
      // sample size ends the loop.
      for (const auto& [units, cells] : area) {
        if (units > largest) break;
        // With units 1 to 9 a power fit keeps the points at 1 and 9. The exponential fit is curved
        // on these axes and keeps the points between.
        if (power && units != first && units != largest) continue;
        // For intercept 2, slope 0.5 and an area of 100 cells, the power fit gives 2 x 100^0.5 =
        // 20 and the exponential fit 2 + 0.5 x ln(100) = 4.30.
        const double value = power ? intercept * std::pow(cells, slope) : intercept + slope * std::log(cells);
        // An exponential fit can fall below zero at small areas: intercept -5 and slope 2 give
        // about -0.39 at 10 cells, which the logarithmic axis cannot show. The finite test also
        // drops the logarithm of a zero area.
        if (std::isfinite(value) && value > 0)
          fitted.push_back({{"replicate", replicate},
                            {"area_cells", cells},
                            {"series", series},
                            {"species", value},
                            {"intercept", intercept},
                            {"slope", slope},
                            {"r_squared", r2}});
      }
    }
  }
}

// Abundances in decreasing order with their ranks, and the fitted line
// ln(abundance / N) = intercept + slope x rank over the same ranks.
void AddRankAbundance(const RunTables& tables, int64_t set, json& views) {
  json& observed = views["rank_abundance"] = json::array();
  json& fitted = views["rank_fits"] = json::array();
  struct Community {
    const char* name;
    const RowsBySet* table;
    const char* column;
    const char* measures;  // the community table's row
  };
  // Each line ties an abundance column to the row of the community table that holds the fit for
  // the same individuals. The two must be changed together, or a line is drawn through another
  // community's points.
  const Community communities[] = {
      {"whole grid as placed, before the dynamics", &tables.species, "placed_individuals", "placed"},
      {"whole grid after the dynamics", &tables.gridSpecies, "individuals", "grid_after_dynamics"},
      {"total sample (all sample units) after the dynamics", &tables.speciesSamples, "individuals_sampled",
       "total_sample"},
  };
  for (const int64_t replicate : ReplicatesOf(tables, set)) {
    for (const Community& c : communities) {
      std::vector<std::pair<double, int64_t>> abundances;  // individuals, species
      for (const json& row : RowsOf(*c.table, set)) {
        // Only species with individuals and a positive species number are ranked, so an absent
        // species does not lengthen the tail.
        const auto n = NumberIn(row, c.column);
        if (ReplicateOf(row) == replicate && n && *n > 0 && IntegerIn(row, "species") > 0)
          abundances.emplace_back(*n, IntegerIn(row, "species"));
      }
      // The stable sort leaves ties in table order, which keeps the ranks reproducible: abundances
      // 5, 9, 5 of species 1, 2, 3 rank the species as 2, 1, 3.
      std::stable_sort(abundances.begin(), abundances.end(), [](auto a, auto b) { return a.first > b.first; });
      for (size_t i = 0; i < abundances.size(); ++i)
        observed.push_back({{"replicate", replicate},
                            {"community", c.name},
                            {"rank", i + 1},
                            {"individuals", abundances[i].first},
                            {"species", abundances[i].second}});
      for (const json& m : RowsOf(tables.community, set)) {
        if (ReplicateOf(m) != replicate || m["community"] != c.measures) continue;
        const auto slope = NumberIn(m, "rank_abundance_slope");
        const auto intercept = NumberIn(m, "rank_abundance_intercept");
        const auto total = NumberIn(m, "individuals");
        // Without abundances the set of end ranks below would be 0 and 1, so nothing is drawn.
        // With a single species both ends are rank 1 and the set keeps one point. For a total of
        // 1000, intercept -1 and slope -0.5, rank 1 is drawn at 1000 x exp(-1.5) = 223.1 and rank
        // 5 at 1000 x exp(-3.5) = 30.2.
        if (!slope || !intercept || !total || abundances.empty()) continue;
        // The fitted line is straight on the plot's log axis: its two ends draw it.
        for (const size_t rank : std::set<size_t>{1, abundances.size()})
          fitted.push_back({{"replicate", replicate},
                            {"community", c.name},
                            {"rank", rank},
                            {"individuals", *total * std::exp(*intercept + *slope * static_cast<double>(rank))},
                            {"slope", *slope},
                            {"intercept", *intercept}});
      }
    }
  }
}

// Joins the expected number of species per weight class with a count of the species actually
// placed. A class found in only one of the two tables still gets a row, because the map starts
// both numbers at 0.
void AddWeightClasses(const RunTables& tables, int64_t set, json& views) {
  json& rows = views["weight_classes"] = json::array();
  for (const int64_t replicate : ReplicatesOf(tables, set)) {
    std::map<int64_t, std::pair<int64_t, double>> classes;  // class -> species placed, expected species
    for (const json& row : RowsOf(tables.weightClasses, set))
      if (ReplicateOf(row) == replicate)
        classes[IntegerIn(row, "weight_class")].second = NumberIn(row, "expected_species").value_or(0);
    // Species without placed individuals are not counted, so the count compares with the
    // expectation for species present on the grid.
    for (const json& row : RowsOf(tables.species, set))
      if (ReplicateOf(row) == replicate && IntegerIn(row, "species") > 0 &&
          NumberIn(row, "placed_individuals").value_or(0) > 0)
        ++classes[IntegerIn(row, "weight_class")].first;
    for (const auto& [weightClass, counts] : classes)
      rows.push_back({{"replicate", replicate},
                      {"weight_class", weightClass},
                      {"species", counts.first},
                      {"expected_species", counts.second}});
  }
}

// A block mean as the map shows it: a single cell's value as the table
// holds it, a mean of several to six significant digits (it only colours
// the block).
double Shown(double mean, int64_t block) {
  // Rounding shortens the JSON text of a large map: a mean of 0.123456789 becomes 0.123457. A
  // block of one cell is a table value and is passed on unchanged.
  if (block == 1) return mean;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", mean);
  return std::strtod(text, nullptr);
}

// The habitat map and the sample units on it, of the set's first replicate,
// and the grid's corners, which set the map's axes (a homogeneous habitat
// has no block to set them).
void AddHabitatMap(const RunTables& tables, int64_t set, const json& setRow, json& views) {
  json& habitat = views["habitat"] = json::array();
  json& units = views["units"] = json::array();
  json& frame = views["map_frame"] = json::array();
  // SetViews gives a set without rows an object with replicate 1, so this key is there in that
  // case too.
  const int64_t replicate = setRow["replicate"].get<int64_t>();
  const auto areal = static_cast<int64_t>(NumberIn(setRow, "areal_cells").value_or(0));
  if (areal > 0) {
    // Cells are centred on whole coordinates counted from 1, so the grid reaches half a cell
    // beyond them: 100 cells span 0.5 to 100.5.
    frame.push_back({{"x0", 0.5}, {"y0", 0.5}});
    frame.push_back({{"x0", static_cast<double>(areal) + 0.5}, {"y0", static_cast<double>(areal) + 0.5}});
  }
  if (const auto found = tables.habitat.find(set); found != tables.habitat.end()) {
    const HabitatMap& map = found->second;
    for (int64_t bx = 1; bx <= map.blocks; ++bx) {
      for (int64_t by = 1; by <= map.blocks; ++by) {
        // The means are stored with by running fastest, and both block numbers count from 1: with
        // 4 blocks a side, bx 2 and by 3 read index 1 x 4 + 3 - 1 = 6.
        const double mean = map.means[static_cast<size_t>((bx - 1) * map.blocks + by - 1)];
        // JSON has no NaN, so a block without a mean is left out instead of being written as null.
        if (std::isnan(mean)) continue;
        // Here x and y are block numbers, not cells; the block size goes along so that the page
        // can place them on the cell axes.
        habitat.push_back({{"x", bx}, {"y", by}, {"habitat", Shown(mean, map.block)}, {"block", map.block}});
      }
    }
  }
  for (const json& row : RowsOf(tables.sampleUnits, set)) {
    // Replicates can place their units differently, and the map shows one of them, so the units of
    // the others are left out.
    if (ReplicateOf(row) != replicate) continue;
    const auto x = NumberIn(row, "x");
    const auto y = NumberIn(row, "y");
    if (!x || !y || *x < 1 || *y < 1) continue;  // designs of nested squares have no single cell
    units.push_back({{"unit", row["unit"]}, {"x", row["x"]}, {"y", row["y"]}});
  }
}

// Species and individuals in the sample units through the dynamics: before
// them (cycle 0), at each progress report of a study, and after them.
void AddDynamics(const RunTables& tables, int64_t set, json& views) {
  json& species = views["dynamics_species"] = json::array();
  json& individuals = views["dynamics_individuals"] = json::array();
  std::map<int64_t, int64_t> cyclesRun;
  for (const json& setRow : RowsOf(tables.sets, set))
    cyclesRun[ReplicateOf(setRow)] = static_cast<int64_t>(NumberIn(setRow, "cycles_run").value_or(0));
  if (const auto found = tables.unitMoments.find(set); found != tables.unitMoments.end()) {
    // Each replicate's moments in the order of their cycles.
    std::vector<std::pair<std::pair<int64_t, int64_t>, const UnitMoment*>> ordered;
    for (const UnitMoment& m : found->second) {
      // The contains test comes first because the [] lookup below would add an unknown replicate
      // with 0 cycles. A moment without units would divide by zero in the mean.
      if (!cyclesRun.contains(m.replicate) || m.units == 0) continue;
      // The state after the dynamics was stored with cycle 0 and is moved to the end here: with
      // reports at 100 and 200 and 500 cycles run, the points lie at 0, 100, 200 and 500.
      const int64_t cycle = m.moment == "after_dynamics" ? cyclesRun[m.replicate] : m.cycle;
      ordered.push_back({{m.replicate, cycle}, &m});
    }
    // Only replicate and cycle are compared, never the pointers. A report at the last cycle has
    // the same key as after_dynamics, and the stable sort keeps the two in the order the table
    // gave them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, m] : ordered) {
      const std::string moment = m->moment == "progress_report"  ? "progress report"
                                 : m->moment == "after_dynamics" ? "after the dynamics"
                                                                 : "before the dynamics";
      // Species are a mean per sample unit, while individuals below are the sum over the units: 21
      // species and 300 individuals in 3 units give 7 and 300.
      species.push_back({{"replicate", key.first},
                         {"cycle", key.second},
                         {"moment", moment},
                         {"species", m->species / static_cast<double>(m->units)}});
      individuals.push_back(
          {{"replicate", key.first}, {"cycle", key.second}, {"moment", moment}, {"individuals", m->individuals}});
    }
  }
  json& events = views["events"] = json::array();
  // Each cycle's row is split into one row per kind of event, so the kind can serve as a series. A
  // kind with an empty cell gets no row, while a count of 0 is kept.
  for (const json& row : RowsOf(tables.timeSeries, set))
    for (const char* event : {"births", "deaths", "emigrations", "immigrations", "source_births"})
      if (NumberIn(row, event))
        events.push_back(
            {{"replicate", row["replicate"]}, {"cycle", row["cycle"]}, {"event", event}, {"individuals", row[event]}});
}

// The whole grid through the dynamics, its time in units of IndFac
// (individuals handled over the N the dynamics count), and each replicate's
// verdict on its richness.
void AddGridSeries(const RunTables& tables, int64_t set, json& views) {
  json& series = views["grid_series"] = json::array();
  json& verdicts = views["richness_verdicts"] = json::array();
  std::map<int64_t, double> total;
  for (const json& setRow : RowsOf(tables.sets, set)) {
    // The total is stored before the verdict is tested, because the series below needs it for
    // replicates without a verdict as well.
    total[ReplicateOf(setRow)] = NumberIn(setRow, "total_individuals").value_or(0);
    if (!setRow["richness_verdict"].is_string()) continue;
    verdicts.push_back({{"replicate", setRow["replicate"]},
                        {"verdict", setRow["richness_verdict"]},
                        {"change", setRow["richness_change"]},
                        {"spread", setRow["richness_spread"]},
                        {"reports", setRow["richness_window_reports"]},
                        {"species", setRow["species_alive_at_end"]}});
  }
  for (const json& row : RowsOf(tables.gridSeries, set)) {
    const double n = total[ReplicateOf(row)];
    const double handled = NumberIn(row, "individuals_handled").value_or(0);
    // Time is handled individuals over the total: 50000 over 20000 is 2.5. A replicate with no
    // known total gets null, which avoids a division by zero. The other cells are copied as they
    // are, so an empty one stays null.
    series.push_back({{"replicate", row["replicate"]},
                      {"cycle", row["cycle"]},
                      {"individuals_handled", row["individuals_handled"]},
                      {"time", n > 0 ? json(handled / n) : json(nullptr)},
                      {"species", row["species_alive"]},
                      {"individuals", row["individuals"]},
                      {"theta", row["theta_estimate"]}});
  }
}

// The values of the set's columns, in the order of ParameterColumns.
void AddParameters(const json& setRow, json& views) {
  json& values = views["parameters"] = json::array();
  for (const TableColumn& column : SchemaOf(Table::sets).columns) {
    const auto value = setRow.find(std::string(column.name));
    // A missing cell still takes its place as null; leaving it out would shift the later values
    // against the column names.
    values.push_back(value == setRow.end() ? json(nullptr) : *value);
  }
}

}  // namespace

// Works in two passes, since a later row may bring a field the first one lacks: {a: 1} and {a: 2,
// b: 3} become fields [a, b] and rows [1, null] and [2, 3]. A missing field and a null one look
// the same afterwards.
json CompactRows(const json& rows) {
  json fields = json::array();
  for (const json& row : rows)
    for (const auto& [field, value] : row.items())
      if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
  json values = json::array();
  for (const json& row : rows) {
    json line = json::array();
    for (const json& field : fields) {
      const auto found = row.find(field.get<std::string>());
      line.push_back(found == row.end() ? json(nullptr) : *found);
    }
    values.push_back(std::move(line));
  }
  return {{"fields", std::move(fields)}, {"rows", std::move(values)}};
}

// Walks the same schema columns in the same order as AddParameters, so entry i here describes
// value i of each set.
json SetParameterColumns() {
  json columns = json::array();
  for (const TableColumn& column : SchemaOf(Table::sets).columns)
    columns.push_back({{"column", column.name}, {"unit", column.unit}, {"meaning", column.description}});
  return columns;
}

json SetViews(const RunTables& tables, int64_t set) {
  json views = json::object();
  const json& setRows = RowsOf(tables.sets, set);
  // The made-up row for an unknown set has only a replicate; its other columns come out as null
  // among the parameters.
  const json setRow = setRows.empty() ? json::object({{"replicate", 1}}) : setRows.front();
  AddSpeciesArea(tables, set, views);
  AddRankAbundance(tables, set, views);
  AddWeightClasses(tables, set, views);
  AddHabitatMap(tables, set, setRow, views);
  AddDynamics(tables, set, views);
  AddGridSeries(tables, set, views);
  // This has to run before AddParameters: CompactRows expects objects, and the parameters are bare
  // values. The name test keeps them out should the order change.
  for (auto& [name, rows] : views.items())
    if (rows.is_array() && name != "parameters") rows = CompactRows(rows);
  AddParameters(setRow, views);
  return views;
}

}  // namespace varokin
