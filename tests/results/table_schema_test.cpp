// The tables against their descriptor: every file has the columns
// datapackage.json lists, in its order, and every field reads as the type
// given there; the sets table's parameter columns are the column table's.
#include "results/table_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "io/csv_records.h"
#include "params/parameter_columns.h"
#include "support/parameter_script.h"
#include "support/table_run.h"

namespace varokin::testing {
namespace {

// The whole field must be used up, so text after a number fails: "12.0" is no integer, because
// reading stops at the point. A type name not handled here fits no filled field.
bool ReadsAs(const std::string& type, const std::string& field) {
  if (field.empty()) return true;  // a missing value
  const char* end = field.data() + field.size();
  if (type == "integer") {
    int64_t value = 0;
    const auto result = std::from_chars(field.data(), end, value);
    // An integer beyond 64 bits fails through the error code, even if it is all digits.
    return result.ec == std::errc() && result.ptr == end;
  }
  if (type == "number") {
    // The three spellings accepted for values that are not finite. from_chars also reads forms
    // such as inf and nan, which the isfinite test below turns away.
    if (field == "NaN" || field == "INF" || field == "-INF") return true;
    double value = 0;
    const auto result = std::from_chars(field.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
  }
  if (type == "boolean") return field == "true" || field == "false";
  return type == "string";
}

TEST(TableSchema, EveryColumnOfEveryTableAsDescribed) {
  // Two sets are needed because no single one fills all the tables checked at the end: this one
  // runs a succession, the next one a fractal habitat.
  const ParameterSet succession = With(BaseSet(), {{"Succ", "succ"}, {"IndFac", "2.0"}, {"Method", "lin"}});
  const ParameterSet fractal = With(BaseSet(), {{"AreaHet", "2.0"}, {"FracM", "super"}, {"Scale1", "2.0"}});
  // The first line is cut from the second file when the two are joined, so the batch holds it
  // once.
  const std::string second = BatchFile(fractal);
  const TableRun run = RunBatchWithTables("s\nX\nyes\nyes\ng\nyes\nbatch.txt\n",
                                          BatchFile(succession) + second.substr(second.find('\n') + 1), 3);
  const nlohmann::json package = nlohmann::json::parse(run.tables.at("datapackage.json"));
  EXPECT_EQ(package.at("profile"), "tabular-data-package");
  // With equal counts, a table missing from the descriptor is noticed even though the loop below
  // visits just the tables listed there.
  ASSERT_EQ(package.at("resources").size(), AllTables().size());
  for (const nlohmann::json& resource : package.at("resources")) {
    const std::string path = resource.at("path");
    SCOPED_TRACE(path);
    ASSERT_TRUE(run.tables.contains(path));
    const CsvText text = ReadCsvRecords(run.tables.at(path));
    ASSERT_FALSE(text.error);
    const nlohmann::json& fields = resource.at("schema").at("fields");
    // An assertion rather than an expectation, because the loops below index both lists with the
    // same c.
    ASSERT_EQ(text.records.front().fields.size(), fields.size());
    for (size_t c = 0; c < fields.size(); ++c) {
      EXPECT_EQ(text.records.front().fields[c], fields[c].at("name").get<std::string>());
      EXPECT_FALSE(fields[c].at("description").get<std::string>().empty());
    }
    EXPECT_EQ(fields[0].at("name"), "set");
    EXPECT_EQ(fields[1].at("name"), "replicate");
    // Record 0 holds the column names, so the data starts at 1.
    for (size_t r = 1; r < text.records.size(); ++r) {
      ASSERT_EQ(text.records[r].fields.size(), fields.size()) << "row " << r;
      for (size_t c = 0; c < fields.size(); ++c) {
        EXPECT_TRUE(ReadsAs(fields[c].at("type"), text.records[r].fields[c]))
            << "row " << r << ", column " << fields[c].at("name") << ": '" << text.records[r].fields[c] << "'";
      }
    }
  }
  // Both sets wrote the tables their settings call for.
  for (const char* table : {"sets.csv", "species.csv", "unit_counts.csv", "time_series.csv", "grid_species.csv",
                            "grid_series.csv", "scaling.csv", "habitat.csv", "diagonals.csv", "area_fits.csv"}) {
    // The heading counts as a record, so more than one means at least one row of data.
    EXPECT_GT(ReadCsvRecords(run.tables.at(table)).records.size(), 1u) << table;
  }
}

// The sets table shows the parameters in the columns the column table gives
// them, in its order, between what identifies the set and what it came to.
TEST(TableSchema, SetsTableTakesTheParametersFromTheColumnTable) {
  // A parameter can be shown in several columns, such as its value as given and the one it ran
  // with, so the names are gathered into one flat list.
  std::vector<std::string_view> expected;
  for (const ParameterColumn& parameter : ParameterColumns()) {
    for (const SetsColumn& shown : parameter.sets) expected.push_back(shown.name);
  }
  std::vector<std::string_view> names;
  for (const TableColumn& column : SchemaOf(Table::sets).columns) names.push_back(column.name);
  const auto first = std::find(names.begin(), names.end(), "areal_as_given_cells");
  ASSERT_EQ(first - names.begin(), 8);
  // The slice compared below takes as many names as expected holds, so there must be that many
  // from first onwards.
  ASSERT_GE(names.end() - first, static_cast<ptrdiff_t>(expected.size()));
  EXPECT_EQ(std::vector<std::string_view>(first, first + static_cast<ptrdiff_t>(expected.size())), expected);
  EXPECT_EQ(*(first + static_cast<ptrdiff_t>(expected.size())), "max_individuals");
}

}  // namespace
}  // namespace varokin::testing
