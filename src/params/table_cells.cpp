/*
 * Turns the text of table cells into fields of a parameter set and words a problem for the user
 * when it cannot. A header name becomes a slot in TableColumnNamed, ReadTableCell stores a cell in
 * the field of that slot, and CheckTableSet checks the set once its cells are in. A slot is a
 * position in TableColumnNames, so the order there (batch columns, label, DispSD) must agree with
 * kLabelSlot and kDispSDSlot.
 */
#include "params/table_cells.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "io/field_read.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "params/settings_checks.h"

namespace varokin {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  }
  return true;
}

// A whole number: digits with an optional sign, or any number form whose
// value is whole and within 32 bits ("1e+05", as R writes 100000).
std::optional<int32_t> WholeNumber(const std::string& text) {
  if (auto value = ParseFreeInt(text)) return value;
  // Serves only as a test of the form. The value is read again as a double below, since single
  // precision cannot hold every 32-bit integer: 16777217 would become 16777216.
  if (!ParseFreeReal(text)) return std::nullopt;
  std::string standard = text;
  // strtod does not know the exponent letter D, so "1D5" is read as "1e5".
  for (char& c : standard) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  const double value = std::strtod(standard.c_str(), nullptr);
  // The range is tested before the cast, which is undefined for a value that does not fit. "1e+05"
  // gives 100000, while "1.5" fails the first test and "3e9" the last.
  if (value != std::trunc(value) || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Reads one cell into its batch column's field; the reason when it cannot.
std::optional<std::string> ReadColumnCell(const BatchColumn& column, const std::string& cell,
                                          const TableDialect& dialect) {
  if (column.kind() == BatchColumn::Int) {
    const auto value = WholeNumber(NumberText(cell, dialect));
    if (!value) return std::string("is not a whole number within 32 bits");
    *std::get<int32_t*>(column.field) = *value;
  } else if (column.kind() == BatchColumn::Real) {
    const auto value = ParseFreeReal(NumberText(cell, dialect));
    if (!value) return std::string("is not a number within single precision");
    *std::get<float*>(column.field) = *value;
  } else {
    const KeywordField& keyword = std::get<KeywordField>(column.field);
    // A word that fits is stored without being compared with the keywords here; one that is too
    // long is refused before the padding.
    if (cell.size() > column.length) {
      if (!keyword.keywords.empty() && column.name != "FracM") return NotOneOf(column.name);
      return "is longer than " + std::to_string(column.length) + " characters";
    }
    keyword.set(PadWord(cell, static_cast<int>(column.length)));
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> TableColumnNames() {
  // Lends BatchColumns a set to describe; its values are not used. The names returned are views,
  // so they must not point into it.
  RunParameters scratch;
  std::vector<std::string_view> names;
  for (const BatchColumn& column : BatchColumns(scratch)) names.push_back(column.name);
  names.emplace_back("label");
  names.emplace_back("DispSD");
  return names;
}

std::variant<int, std::string> TableColumnNamed(std::string_view name) {
  const std::vector<std::string_view> names = TableColumnNames();
  for (size_t k = 0; k < names.size(); ++k) {
    if (names[k] == name) return static_cast<int>(k);
  }
  std::string problem = "unknown column " + Quoted(name);
  for (std::string_view known : names) {
    // Only a difference in case brings a hint: "areal" suggests Areal, but "aeral" gets the bare
    // message.
    if (SameIgnoringCase(known, name)) problem += " (did you mean " + std::string(known) + "?)";
  }
  return problem;
}

std::string TableCell(std::string_view text) { return std::string(Trimmed(text, " \t")); }

bool NotGiven(const std::string& cell) { return cell.empty() || cell == "NA"; }

std::string Quoted(std::string_view text) { return "'" + ShownText(text) + "'"; }

std::optional<std::string> ReadTableCell(int slot, const std::string& cell, ParameterSet& set,
                                         const TableDialect& dialect) {
  if (slot == kLabelSlot) {
    set.label = NotGiven(cell) ? std::string() : cell;
    return std::nullopt;
  }
  if (slot == kDispSDSlot) {
    // Cleared first, so that a cell not given, or one that cannot be read, leaves no earlier value
    // behind.
    set.parameters.DispSD.reset();
    if (NotGiven(cell)) return std::nullopt;
    const auto value = ParseFreeReal(NumberText(cell, dialect));
    if (!value) return Quoted(cell) + " is not a number within single precision";
    set.parameters.DispSD = *value;
    return std::nullopt;
  }
  if (cell.empty()) return std::string("empty cell (every column but label and DispSD needs a value in every row)");
  if (cell == "NA")
    return std::string(
        "'NA', R's mark of a missing value (every column but label and DispSD needs a value in every row)");
  // The columns point into set.parameters, so storing through one changes the caller's set. The
  // slot is used as an index as it is and must be one of the batch columns here.
  const std::vector<BatchColumn> columns = BatchColumns(set.parameters);
  if (const auto reason = ReadColumnCell(columns[static_cast<size_t>(slot)], cell, dialect))
    return Quoted(cell) + " " + *reason;
  return std::nullopt;
}

std::optional<std::string> CheckTableSet(const ParameterSet& set, const std::vector<std::string>& cells) {
  // Checked on a copy, because PrepareAndCheck changes what it checks and the set must stay as the
  // table gave it.
  RunParameters checked = set.parameters;
  const auto problem = PrepareAndCheck(checked);
  if (!problem) return std::nullopt;
  const std::vector<std::string_view> names = TableColumnNames();
  // Finds the slot of the failing column, so that the message quotes the text as written and not a
  // parsed or rescaled value. A slot without a cell is quoted as empty.
  size_t k = 0;
  while (k < names.size() && names[k] != problem->column) ++k;
  const std::string cell = k < cells.size() ? cells[k] : std::string();
  return "column " + std::string(problem->column) + ": " + Quoted(cell) + " " + problem->allowed;
}

}  // namespace varokin
