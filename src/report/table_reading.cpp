/*
 * Turns a run's CSV tables into typed JSON rows, one record at a time. ForEachRow, ReadTable and
 * ReadWholeTable all go through ReadColumns, which finds the schema and the file, and then
 * ReadRecords, which checks the header, types each cell and hands the row to a visitor. ForEachRow
 * passes the caller's visitor on, while the other two gather the rows in a map by set. A malformed
 * record ends the read with a TablesError, after the rows before it have been visited.
 */
#include "report/table_reading.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "io/csv_records.h"
#include "report/memory_reserve.h"

namespace varokin {

namespace {

using nlohmann::json;

// nullopt and a JSON null mean different things here: nullopt says the text is not of the column's
// type, null that the cell is empty or its number is not finite. As an integer "12" gives 12,
// while "12x" and "1.5" give nullopt, because the parse must stop exactly at the cell's end.
std::optional<json> TypedValue(const std::string& text, ColumnType type) {
  if (text.empty()) return json(nullptr);
  const char* end = text.data() + text.size();
  switch (type) {
    case ColumnType::integer: {
      int64_t value = 0;
      // from_chars accepts no leading blank or plus sign and reports a value beyond 64 bits as an
      // error, so such cells are refused.
      const auto [stop, error] = std::from_chars(text.data(), end, value);
      if (error != std::errc() || stop != end) return std::nullopt;
      return json(value);
    }
    case ColumnType::number: {
      double value = 0;
      // "NaN" and "INF" do parse and end as null below, but "1e999" is out of range and is
      // refused.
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

// The key columns are searched before the table's own; null when neither has the name.
const TableColumn* ColumnNamed(const TableSchema& schema, std::string_view name) {
  for (const TableColumn& column : KeyColumns())
    if (column.name == name) return &column;
  for (const TableColumn& column : schema.columns)
    if (column.name == name) return &column;
  return nullptr;
}

// A column asked for, with its index in the file's header, whose order may differ from the order
// of the request.
struct Wanted {
  const TableColumn* column;
  size_t position;
};

// The header and the request are settled before the first data row, so a wrong header throws with
// no row visited. Cells are found by the header's names, so the order of the file's columns does
// not matter.
void ReadRecords(const std::filesystem::path& file, const TableSchema& schema,
                 const std::vector<std::string_view>& columns, const std::vector<std::string_view>& required,
                 const RowVisitor& visit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TablesError(file.string() + ": cannot be read (no such file, or no permission)");
  // A failure inside the stream (no memory for its buffer, say) is thrown on,
  // not only noted in its state.
  in.exceptions(std::ios::badbit);
  CsvRecordStream records(in);
  auto notWellFormed = [&] {
    throw TablesError(file.string() + " row " + std::to_string(records.RecordsCompleted()) + ": not well-formed CSV (" +
                      records.ParserError() + ")");
  };
  const std::optional<CsvRecord> first = records.Next();
  // Next gives nothing both at the end of the file and on a parse error; Error tells the two
  // apart, here and after the loop.
  if (!first) {
    if (records.Error()) notWellFormed();
    throw TablesError(file.string() + ": empty (no header row)");
  }
  const std::vector<std::string>& header = first->fields;
  std::vector<const TableColumn*> types;
  for (const std::string& name : header) {
    // types runs parallel to header and holds no null once this loop is done.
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
    // A logic_error and not a TablesError: the mistake lies in the calling code, not in the file.
    if (!column) throw std::logic_error("the report asks for a column the table does not have");
    wanted.push_back({column, position(name)});
  }
  const size_t setPosition = position("set");
  // The set is needed whatever the caller requires, since an empty cell becomes null and
  // get<int64_t> below would throw on it.
  std::vector<bool> needed(header.size(), false);
  needed[setPosition] = true;
  for (std::string_view name : required) needed[position(name)] = true;
  std::vector<json> values(header.size());
  size_t r = 0;
  while (const std::optional<CsvRecord> next = records.Next()) {
    // Rows count from 1 without the header, so the first record under it is row 1 in the messages.
    ++r;
    const std::vector<std::string>& record = next->fields;
    const std::string where = file.string() + " row " + std::to_string(r);
    if (record.size() != header.size())
      throw TablesError(where + ": " + std::to_string(record.size()) + " fields where the header has " +
                        std::to_string(header.size()));
    // Every cell is checked against its column's type; the row keeps the
    // columns asked for.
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
    // Read before the loop below, which would move the value away if "set" were also among the
    // columns asked for.
    const auto set = values[setPosition].get<int64_t>();
    json row = json::object();
    // List a column once only: a second listing would replace its value with the null the move
    // leaves behind. "replicate" is already put in by WithReplicate.
    for (const Wanted& w : wanted) row[std::string(w.column->name)] = std::move(values[w.position]);
    visit(set, std::move(row));
    StopIfMemoryRanShort();
  }
  if (records.Error()) notWellFormed();
}

void ReadColumns(const std::filesystem::path& tablesDir, Table table, const std::vector<std::string_view>& columns,
                 const std::vector<std::string_view>& required, const RowVisitor& visit) {
  const TableSchema& schema = SchemaOf(table);
  const std::filesystem::path file = tablesDir / (std::string(schema.name) + ".csv");
  try {
    ReadRecords(file, schema, columns, required, visit);
  } catch (const std::ios_base::failure&) {
    throw TablesError(file.string() + ": read error");
  }
}

std::vector<std::string_view> WithReplicate(std::initializer_list<std::string_view> names) {
  std::vector<std::string_view> all{"replicate"};
  all.insert(all.end(), names.begin(), names.end());
  return all;
}

}  // namespace

void ForEachRow(const std::filesystem::path& tablesDir, Table table, std::initializer_list<std::string_view> columns,
                std::initializer_list<std::string_view> required, const RowVisitor& visit) {
  ReadColumns(tablesDir, table, WithReplicate(columns), WithReplicate(required), visit);
}

RowsBySet ReadTable(const std::filesystem::path& tablesDir, Table table,
                    std::initializer_list<std::string_view> columns, std::initializer_list<std::string_view> required) {
  RowsBySet rows;
  ForEachRow(tablesDir, table, columns, required, [&rows](int64_t set, json&& row) {
    // A set met for the first time gets a null entry, made an array here. Later rows append in
    // file order, even when a set's rows are not adjacent.
    json& group = rows[set];
    if (group.is_null()) group = json::array();
    group.push_back(std::move(row));
  });
  return rows;
}

RowsBySet ReadWholeTable(const std::filesystem::path& tablesDir, Table table) {
  std::vector<std::string_view> names{"replicate"};
  for (const TableColumn& column : SchemaOf(table).columns) names.push_back(column.name);
  RowsBySet rows;
  // Called directly because the names are gathered at run time and cannot form the
  // initializer_list ForEachRow takes. Beyond the set only the replicate is required, so other
  // empty cells come through as null.
  ReadColumns(tablesDir, table, names, {"replicate"}, [&rows](int64_t set, json&& row) {
    json& group = rows[set];
    if (group.is_null()) group = json::array();
    group.push_back(std::move(row));
  });
  return rows;
}

}  // namespace varokin
