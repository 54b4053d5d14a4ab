/*
 * Turns CSV text into rows looked up by column name. Problems are reported with EXPECT, which
 * fails the test but lets it go on, so each function also returns a fallback value.
 */
#include "support/table_rows.h"

#include <gtest/gtest.h>

#include <charconv>

#include "io/csv_records.h"

namespace varokin::testing {

namespace {

template <typename T>
T Parse(const std::string& text, const std::string& column) {
  T value{};
  // The whole field must be used up: "12x" parses as 12 but fails the test because end stops at
  // the "x". An empty field fails too and gives 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size())
      << "column " << column << ": '" << text << "' does not read as its type";
  return value;
}

}  // namespace

const std::string& TableRow::Text(const std::string& column) const {
  // Static, so the reference returned for a missing column outlives the call.
  static const std::string kNone;
  const auto found = fields_.find(column);
  EXPECT_NE(found, fields_.end()) << "no column " << column;
  return found == fields_.end() ? kNone : found->second;
}

int64_t TableRow::Integer(const std::string& column) const { return Parse<int64_t>(Text(column), column); }
float TableRow::Real(const std::string& column) const { return Parse<float>(Text(column), column); }
double TableRow::Double(const std::string& column) const { return Parse<double>(Text(column), column); }

Table ReadTable(const std::string& csv) {
  const CsvText text = ReadCsvRecords(csv);
  // The message is evaluated only on failure, so error is dereferenced only when it is set.
  EXPECT_FALSE(text.error) << *text.error;
  Table table;
  if (text.error || text.records.empty()) return table;
  table.header = text.records.front().fields;
  for (size_t r = 1; r < text.records.size(); ++r) {
    const std::vector<std::string>& fields = text.records[r].fields;
    EXPECT_EQ(fields.size(), table.header.size()) << "row " << r;
    // One row of the wrong length drops the whole table, so no field is read under a wrong column.
    if (fields.size() != table.header.size()) return Table{};
    std::map<std::string, std::string> row;
    for (size_t c = 0; c < fields.size(); ++c) row[table.header[c]] = fields[c];
    table.rows.emplace_back(std::move(row));
  }
  return table;
}

}  // namespace varokin::testing
