// Reading a run's tidy tables back for the report: each CSV file is read
// record by record (io/csv_records), its header checked against the table's
// schema, and the cells of the columns asked for turned into typed values
// (integer, number, boolean, text; an empty cell is null). Rows are handed
// over one at a time, or grouped by set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "io/failure.h"
#include "results/table_schema.h"

namespace varokin {

// A tables folder that cannot be read: the one-line message names the file,
// and the row and column where there is one.
class TablesError : public Failure {
 public:
  explicit TablesError(std::string message) : Failure(std::move(message)) {}
};

// A table's rows by set number: each a JSON array of row objects holding the
// replicate and the columns asked for. The set and the replicate always hold
// a value.
using RowsBySet = std::map<int64_t, nlohmann::json>;

// Called with each row in file order: its set and a row object as RowsBySet
// holds them.
using RowVisitor = std::function<void(int64_t set, nlohmann::json&& row)>;

// Reads tablesDir/NAME.csv a row at a time, holding one row. Throws
// TablesError when the file cannot be read, is not well-formed CSV, lacks a
// column asked for, names a column the table does not have, holds a cell
// that is not of its column's type, or leaves a cell of a required column
// (one of columns) empty; the rows before the problem have been visited.
void ForEachRow(const std::filesystem::path& tablesDir, Table table, std::initializer_list<std::string_view> columns,
                std::initializer_list<std::string_view> required, const RowVisitor& visit);

// The same with the rows grouped by set.
RowsBySet ReadTable(const std::filesystem::path& tablesDir, Table table,
                    std::initializer_list<std::string_view> columns,
                    std::initializer_list<std::string_view> required = {});

// The same with every column of the table.
RowsBySet ReadWholeTable(const std::filesystem::path& tablesDir, Table table);

}  // namespace varokin
