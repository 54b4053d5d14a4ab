// The cells of a parameter table read into a set, as the table reader reads
// them and the sweep maker checks its values: a column found by its name, a
// cell read into its column's field, and a set checked whole, each problem
// in the reader's words ("unknown column 'Dsip' (did you mean Disp?)",
// "'lni' is not one of seq, dep, ind, oct, lin, all").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "params/batch_columns.h"
#include "params/parameter_sets.h"
#include "params/table_dialect.h"

namespace varokin {

// A column's place: a batch column (0 to 34), the label or DispSD.
constexpr int kLabelSlot = static_cast<int>(kBatchColumns);
constexpr int kDispSDSlot = kLabelSlot + 1;
constexpr int kTableSlots = kDispSDSlot + 1;

// Every column name of a table, by place.
std::vector<std::string_view> TableColumnNames();

// The place of the column of that name, or the problem: "unknown column
// 'areal' (did you mean Areal?)".
std::variant<int, std::string> TableColumnNamed(std::string_view name);

// A cell without the blanks and tabs around it.
std::string TableCell(std::string_view text);

// Empty, or R's mark of a missing value: not given.
bool NotGiven(const std::string& cell);

// A value as the messages quote it: 'text', escaped and cut.
std::string Quoted(std::string_view text);

// Reads a cell (as TableCell gives it) into the field of the column at slot
// of set: the label, a DispSD (nothing when not given), a number or a
// keyword. The problem when it cannot: "empty cell (...)", "'x' is not a
// number within single precision", ...
std::optional<std::string> ReadTableCell(int slot, const std::string& cell, ParameterSet& set,
                                         const TableDialect& dialect);

// The first check of the batch file's order that the set fails, as "column
// SampA: '30' is not within 1 to Areal (16)", naming the cell as written
// (cells: one per slot, as read).
std::optional<std::string> CheckTableSet(const ParameterSet& set, const std::vector<std::string>& cells);

}  // namespace varokin
