// Reading a parameter table: the header, then every row into a set, each
// checked as a batch line is checked.
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "io/csv_records.h"
#include "io/field_read.h"
#include "io/text_field.h"
#include "params/batch_columns.h"
#include "params/parameter_sets.h"
#include "params/settings_checks.h"

namespace varokin {

namespace {

constexpr std::string_view kLabel = "label";
constexpr std::string_view kDispSD = "DispSD";

// A cell or a column name without the blanks and tabs around it.
std::string Cell(std::string_view text) { return std::string(Trimmed(text, " \t")); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  }
  return true;
}

std::vector<std::string_view> ColumnNames() {
  RunSettings scratch;
  std::vector<std::string_view> names;
  for (const BatchColumn& column : BatchColumns(scratch)) names.push_back(column.name);
  names.push_back(kLabel);
  names.push_back(kDispSD);
  return names;
}

// A whole number: digits with an optional sign, or any number form whose
// value is whole and within 32 bits ("1e+05", as R writes 100000).
std::optional<int32_t> WholeNumber(const std::string& text) {
  if (auto value = ParseFreeInt(text)) return value;
  if (!ParseFreeReal(text)) return std::nullopt;
  std::string standard = text;
  for (char& c : standard) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  const double value = std::strtod(standard.c_str(), nullptr);
  if (value != std::trunc(value) || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Reads one cell into its column's field; the reason when it cannot.
std::optional<std::string> ReadCell(const BatchColumn& column, const std::string& text) {
  if (column.kind() == BatchColumn::Int) {
    const auto value = WholeNumber(text);
    if (!value) return std::string("is not a whole number within 32 bits");
    *std::get<int32_t*>(column.field) = *value;
  } else if (column.kind() == BatchColumn::Real) {
    const auto value = ParseFreeReal(text);
    if (!value) return std::string("is not a number within single precision");
    *std::get<float*>(column.field) = *value;
  } else {
    const KeywordField& keyword = std::get<KeywordField>(column.field);
    if (text.size() > column.length) {
      if (!keyword.keywords.empty() && column.name != "FracM") return NotOneOf(column.name);
      return "is longer than " + std::to_string(column.length) + " characters";
    }
    keyword.set(PadWord(text, static_cast<int>(column.length)));
  }
  return std::nullopt;
}

struct Header {
  std::vector<int> slot;  // per field: the batch column (0 .. 34), 35 label, 36 DispSD
  std::optional<std::string> error;
};

Header ReadHeader(const std::vector<std::string>& fields) {
  const std::vector<std::string_view> names = ColumnNames();
  Header header;
  std::vector<bool> seen(names.size(), false);
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string name = Cell(fields[k]);
    if (name.empty()) {
      header.error = "column " + std::to_string(k + 1) +
                     " has no name (from R, write the table without row names: write.csv(x, row.names = FALSE))";
      return header;
    }
    size_t found = 0;
    while (found < names.size() && names[found] != name) ++found;
    if (found == names.size()) {
      header.error = "unknown column '" + name + "'";
      for (std::string_view known : names) {
        if (SameIgnoringCase(known, name)) header.error = *header.error + " (did you mean " + std::string(known) + "?)";
      }
      return header;
    }
    if (seen[found]) {
      header.error = "column " + name + " appears twice";
      return header;
    }
    seen[found] = true;
    header.slot.push_back(static_cast<int>(found));
  }
  std::string missing;
  for (size_t k = 0; k < kBatchColumns; ++k) {
    if (!seen[k]) missing += (missing.empty() ? "" : ", ") + std::string(names[k]);
  }
  if (!missing.empty())
    header.error = "missing column" + std::string(missing.find(',') == std::string::npos ? " " : "s ") + missing;
  return header;
}

}  // namespace

bool IsParameterTable(std::string_view text) {
  const size_t end = text.find('\n');
  const CsvText csv = ReadCsvRecords(text.substr(0, end == std::string_view::npos ? end : end + 1));
  if (csv.error || csv.records.empty() || csv.records[0].fields.size() < 2) return false;
  const std::vector<std::string_view> names = ColumnNames();
  for (const std::string& field : csv.records[0].fields) {
    for (std::string_view name : names) {
      if (Cell(field) == name) return true;
    }
  }
  return false;
}

ParameterSets ReadParameterTable(std::string_view name, std::string_view text) {
  ParameterSets out;
  const std::string file(name);
  const CsvText csv = ReadCsvRecords(text);
  if (csv.error) {
    out.error = FileProblem(file + " " + *csv.error);
    return out;
  }
  if (csv.records.empty()) {
    out.error = FileProblem(file + ": the file is empty (a parameter table starts with a header row of column names)");
    return out;
  }
  const Header header = ReadHeader(csv.records[0].fields);
  if (header.error) {
    out.error = FileProblem(file + " header: " + *header.error);
    return out;
  }
  for (size_t r = 1; r < csv.records.size(); ++r) {
    const std::vector<std::string>& fields = csv.records[r].fields;
    const std::string row = file + " row " + std::to_string(r);
    if (fields.size() != header.slot.size()) {
      out.error = FileProblem(row + ": " + std::to_string(fields.size()) + (fields.size() == 1 ? " value" : " values") +
                              " where the header names " + std::to_string(header.slot.size()) + " columns");
      return out;
    }
    ParameterSet set;
    set.number = static_cast<int32_t>(r);
    std::vector<BatchColumn> columns = BatchColumns(set.settings);
    std::vector<std::string> cells(kBatchColumns);
    for (size_t k = 0; k < fields.size(); ++k) {
      const int slot = header.slot[k];
      const std::string cell = Cell(fields[k]);
      if (slot == static_cast<int>(kBatchColumns)) {
        set.label = cell;
        continue;
      }
      const std::string where =
          row + ", column " + std::string(slot < static_cast<int>(kBatchColumns) ? columns[slot].name : kDispSD);
      if (slot > static_cast<int>(kBatchColumns)) {
        if (cell.empty()) continue;
        const auto value = ParseFreeReal(cell);
        if (!value) {
          out.error = FileProblem(where + ": '" + cell + "' is not a number within single precision");
          return out;
        }
        set.settings.DispSD = *value;
        cells.push_back(cell);
        continue;
      }
      if (cell.empty()) {
        out.error = FileProblem(where + ": empty cell (every column needs a value in every row)");
        return out;
      }
      if (const auto reason = ReadCell(columns[slot], cell)) {
        out.error = FileProblem(where + ": '" + cell + "' " + *reason);
        return out;
      }
      cells[slot] = cell;
    }
    RunSettings checked = set.settings;
    if (const auto problem = PrepareAndCheck(checked)) {
      size_t k = 0;
      while (k < kBatchColumns && columns[k].name != problem->column) ++k;
      const std::string value = k < kBatchColumns ? cells[k] : cells.back();
      out.error =
          FileProblem(row + ", column " + std::string(problem->column) + ": '" + value + "' " + problem->allowed);
      return out;
    }
    out.sets.push_back(std::move(set));
  }
  return out;
}

ParameterSets ReadParameterSets(std::string_view name, std::string_view text, bool fileSource) {
  return IsParameterTable(text) ? ReadParameterTable(name, text) : ReadBatchParameters(name, text, fileSource);
}

}  // namespace varokin
