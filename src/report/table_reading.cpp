#include "report/table_reading.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "io/csv_records.h"

namespace varokin {

namespace {

using nlohmann::json;

std::vector<CsvRecord> ParseCsvFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TablesError(file.string() + ": cannot be read (no such file, or no permission)");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CsvText csv = ReadCsvRecords(text);
  if (csv.error)
    throw TablesError(file.string() + " row " + std::to_string(csv.recordsBeforeError) + ": not well-formed CSV (" +
                      csv.parserError + ")");
  if (in.bad()) throw TablesError(file.string() + ": read error");
  return std::move(csv.records);
}

std::optional<json> TypedValue(const std::string& text, ColumnType type) {
  if (text.empty()) return json(nullptr);
  const char* end = text.data() + text.size();
  switch (type) {
    case ColumnType::integer: {
      int64_t value = 0;
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || stop != end) return std::nullopt;
      return json(value);
    }
    case ColumnType::number: {
      double value = 0;
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || stop != end) return std::nullopt;
      // JSON has no infinities or NaN; the plots leave such a value out.
      return std::isfinite(value) ? json(value) : json(nullptr);
    }
    case ColumnType::boolean:
      if (text == "true") return json(true);
      if (text == "false") return json(false);
      return std::nullopt;
    case ColumnType::string:
      return json(text);
  }
  return std::nullopt;
}

std::string_view TypeWords(ColumnType type) {
  switch (type) {
    case ColumnType::integer:
      return "an integer";
    case ColumnType::number:
      return "a number";
    case ColumnType::boolean:
      return "true or false";
    case ColumnType::string:
      return "text";
  }
  return "text";
}

const TableColumn* ColumnNamed(const TableSchema& schema, std::string_view name) {
  for (const TableColumn& column : KeyColumns())
    if (column.name == name) return &column;
  for (const TableColumn& column : schema.columns)
    if (column.name == name) return &column;
  return nullptr;
}

struct Wanted {
  const TableColumn* column;
  size_t position;
};

RowsBySet ReadColumns(const std::filesystem::path& tablesDir, Table table, const std::vector<std::string_view>& columns,
                      const std::vector<std::string_view>& required) {
  const TableSchema& schema = SchemaOf(table);
  const std::filesystem::path file = tablesDir / (std::string(schema.name) + ".csv");
  const auto records = ParseCsvFile(file);
  if (records.empty()) throw TablesError(file.string() + ": empty (no header row)");
  const std::vector<std::string>& header = records.front().fields;
  std::vector<const TableColumn*> types;
  for (const std::string& name : header) {
    types.push_back(ColumnNamed(schema, name));
    if (!types.back()) throw TablesError(file.string() + " header: unknown column '" + name + "'");
  }
  auto position = [&](std::string_view name) {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    throw TablesError(file.string() + " header: missing column " + std::string(name));
  };
  std::vector<Wanted> wanted;
  for (std::string_view name : columns) {
    const TableColumn* column = ColumnNamed(schema, name);
    if (!column) throw std::logic_error("the report asks for a column the table does not have");
    wanted.push_back({column, position(name)});
  }
  const size_t setPosition = position("set");
  std::vector<bool> needed(header.size(), false);
  needed[setPosition] = true;
  for (std::string_view name : required) needed[position(name)] = true;
  RowsBySet rows;
  for (size_t r = 1; r < records.size(); ++r) {
    const std::vector<std::string>& record = records[r].fields;
    const std::string where = file.string() + " row " + std::to_string(r);
    if (record.size() != header.size())
      throw TablesError(where + ": " + std::to_string(record.size()) + " fields where the header has " +
                        std::to_string(header.size()));
    // Every cell is checked against its column's type; the row keeps the
    // columns asked for.
    std::vector<json> values(header.size());
    for (size_t c = 0; c < header.size(); ++c) {
      const TableColumn& column = *types[c];
      if (needed[c] && record[c].empty())
        throw TablesError(where + ", column " + std::string(column.name) + ": empty cell, where a value is needed");
      auto value = TypedValue(record[c], column.type);
      if (!value)
        throw TablesError(where + ", column " + std::string(column.name) + ": '" + record[c] + "' is not " +
                          std::string(TypeWords(column.type)));
      values[c] = std::move(*value);
    }
    json row = json::object();
    for (const Wanted& w : wanted) row[std::string(w.column->name)] = std::move(values[w.position]);
    json& group = rows[values[setPosition].get<int64_t>()];
    if (group.is_null()) group = json::array();
    group.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

RowsBySet ReadTable(const std::filesystem::path& tablesDir, Table table,
                    std::initializer_list<std::string_view> columns, std::initializer_list<std::string_view> required) {
  std::vector<std::string_view> names{"replicate"};
  names.insert(names.end(), columns.begin(), columns.end());
  std::vector<std::string_view> needed{"replicate"};
  needed.insert(needed.end(), required.begin(), required.end());
  return ReadColumns(tablesDir, table, names, needed);
}

RowsBySet ReadWholeTable(const std::filesystem::path& tablesDir, Table table) {
  std::vector<std::string_view> names{"replicate"};
  for (const TableColumn& column : SchemaOf(table).columns) names.push_back(column.name);
  return ReadColumns(tablesDir, table, names, {"replicate"});
}

}  // namespace varokin
