// Reading a parameter table: its dialect from the header line, the header,
// then every row into a set, each checked as a batch line is checked.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "io/csv_records.h"
#include "io/field_read.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "params/batch_columns.h"
#include "params/parameter_sets.h"
#include "params/set_warnings.h"
#include "params/table_cells.h"
#include "params/table_dialect.h"

namespace varokin {

namespace {

constexpr int kIgnored = -1;  // an unnamed column without a value

// The first line of text, a leading byte-order mark dropped.
std::string_view FirstLine(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text.substr(0, text.find('\n'));
}

bool Blank(std::string_view line) { return Trimmed(line, " \t\r").empty(); }

// The number (from 1) of the first line that is not blank when it is the
// header of a table and every line before it is blank; 0 otherwise.
int HeaderAfterBlankLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string_view> names = TableColumnNames();
  int line = 1;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view current = text.substr(0, end);
    if (!Blank(current)) return line > 1 && DialectOfHeader(current, names) ? line : 0;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++line;
  }
  return 0;
}

// The cell of record in column k; empty where the record is shorter.
std::string CellOf(const CsvRecord& record, size_t k) {
  return k < record.fields.size() ? TableCell(record.fields[k]) : std::string();
}

// The first text of the row (the header when row is 0) that is not UTF-8:
// "row 2, column label: ..." or nothing.
std::optional<std::string> NotUtf8(const CsvRecord& record, const std::vector<std::string>& names, size_t row) {
  for (size_t k = 0; k < record.fields.size(); ++k) {
    const std::string& text = record.fields[k];
    if (!FirstNonUtf8Byte(text)) continue;
    // A header's own names are not shown: they are what is not UTF-8.
    const std::string column =
        row > 0 && k < names.size() && !names[k].empty() ? "column " + names[k] : "column " + std::to_string(k + 1);
    return (row == 0 ? "header, " : "row " + std::to_string(row) + ", ") + column + ": " + Quoted(text) +
           " is not UTF-8 text; save the file as UTF-8 (in a spreadsheet: CSV UTF-8; in R: fileEncoding = \"UTF-8\")";
  }
  return std::nullopt;
}

struct Header {
  std::vector<std::string> names;  // per field, as written (trimmed)
  std::vector<int> slot;           // per field: the batch column (0 .. 34), label, DispSD, or kIgnored
  std::optional<std::string> error;
};

// An unnamed column: ignored when no row holds a value in it, else the
// problem with a hint that fits its place.
std::optional<std::string> UnnamedColumn(const std::vector<CsvRecord>& records, const Header& header, size_t k) {
  for (size_t r = 1; r < records.size(); ++r) {
    const std::string cell = CellOf(records[r], k);
    if (cell.empty()) continue;
    const std::string holds = "column " + std::to_string(k + 1) + " has no name but holds values (row " +
                              std::to_string(r) + ": " + Quoted(cell) + ")";
    if (k == 0) return holds + "; from R, write the table without row names: write.csv(x, row.names = FALSE)";
    size_t named = k;
    while (named > 0 && header.names[named - 1].empty()) --named;
    const std::string after = named > 0 ? " (it follows column " + header.names[named - 1] + ")" : "";
    return holds + after + "; give it the name of a parameter column or delete it";
  }
  return std::nullopt;
}

Header ReadHeader(const std::vector<CsvRecord>& records) {
  const std::vector<std::string_view> names = TableColumnNames();
  const std::vector<std::string>& fields = records[0].fields;
  Header header;
  for (const std::string& field : fields) header.names.push_back(TableCell(field));
  std::vector<bool> seen(names.size(), false);
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string& name = header.names[k];
    if (name.empty()) {
      header.error = UnnamedColumn(records, header, k);
      if (header.error) return header;
      header.slot.push_back(kIgnored);
      continue;
    }
    const std::variant<int, std::string> column = TableColumnNamed(name);
    if (const std::string* unknown = std::get_if<std::string>(&column)) {
      header.error = *unknown;
      return header;
    }
    const auto found = static_cast<size_t>(std::get<int>(column));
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

bool AllEmpty(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return TableCell(field).empty(); });
}

// The problem with the number of values of a row, if any: fewer than the
// header names, or more where one beyond them holds a value.
std::optional<std::string> RowLength(const CsvRecord& record, size_t columns) {
  const size_t values = record.fields.size();
  bool extraValue = false;
  for (size_t k = columns; k < values; ++k) extraValue = extraValue || !TableCell(record.fields[k]).empty();
  if (values >= columns && !extraValue) return std::nullopt;
  return std::to_string(values) + (values == 1 ? " value" : " values") + " where the header names " +
         std::to_string(columns) + " columns";
}

}  // namespace

bool IsParameterTable(std::string_view text) {
  const std::vector<std::string_view> names = TableColumnNames();
  return DialectOfHeader(FirstLine(text), names).has_value() || HeaderAfterBlankLines(text) > 0;
}

ParameterSets ReadParameterTable(std::string_view name, std::string_view text) {
  ParameterSets out;
  const std::string file(name);
  const auto failed = [&](const std::string& problem) {
    out.error = FileProblem(file + problem);
    return out;
  };
  if (const int header = HeaderAfterBlankLines(text))
    return failed(
        ": line 1 is empty, but a parameter table's header row of column names must be its first line "
        "(delete the empty lines before line " +
        std::to_string(header) + ")");
  const std::vector<std::string_view> names = TableColumnNames();
  const TableDialect dialect = DialectOfHeader(FirstLine(text), names).value_or(TableDialect{});
  CsvText csv = ReadCsvRecords(WithDoubledQuotes(text, dialect), dialect.separator, !dialect.quotesOnlyAround);
  if (csv.error) return failed(" " + *csv.error);
  if (csv.records.empty())
    return failed(": the file is empty (a parameter table starts with a header row of column names)");
  // Rows without a value at the end, as spreadsheets write them, are no sets.
  std::vector<CsvRecord>& records = csv.records;
  while (records.size() > 1 && AllEmpty(records.back())) records.pop_back();
  const Header header = ReadHeader(records);
  if (const auto problem = NotUtf8(records[0], header.names, 0)) return failed(" " + *problem);
  if (header.error) return failed(" header: " + *header.error);
  if (records.size() == 1)
    return failed(": the table has a header row but no parameter set (each row after the header is one set)");
  for (size_t r = 1; r < records.size(); ++r) {
    const std::vector<std::string>& fields = records[r].fields;
    const std::string row = " row " + std::to_string(r);
    if (AllEmpty(records[r]))
      return failed(row + ": the row is empty; each row after the header is one parameter set (delete the empty row)");
    if (const auto problem = RowLength(records[r], header.slot.size())) return failed(row + ": " + *problem);
    if (const auto problem = NotUtf8(records[r], header.names, r)) return failed(" " + *problem);
    ParameterSet set;
    set.number = static_cast<int32_t>(r);
    std::vector<std::string> cells(kTableSlots);  // as written, for the messages
    for (size_t k = 0; k < header.slot.size(); ++k) {
      const int slot = header.slot[k];
      if (slot == kIgnored) continue;
      const std::string cell = TableCell(fields[k]);
      if (const auto problem = ReadTableCell(slot, cell, set, dialect))
        return failed(row + ", column " + header.names[k] + ": " + *problem);
      cells[static_cast<size_t>(slot)] = cell;
    }
    if (const auto problem = CheckTableSet(set, cells)) return failed(row + ", " + *problem);
    WarnAboutDispersal(out.warnings, file + row, set.parameters);
    out.sets.push_back(std::move(set));
  }
  return out;
}

std::optional<FileProblem> EncodingProblem(std::string_view name, std::string_view text) {
  const std::optional<std::string> encoding = WideEncoding(text);
  if (!encoding) return std::nullopt;
  const std::string file(name);
  std::filesystem::path converted(file);
  converted.replace_filename(converted.stem().string() + "-utf8" + converted.extension().string());
  return FileProblem(file + " is " + *encoding +
                     " text, which varokin does not read: save it as UTF-8 (in R: fileEncoding = \"UTF-8\"; in a "
                     "spreadsheet: CSV UTF-8; in a shell: iconv -f " +
                     *encoding + " -t UTF-8 " + file + " > " + converted.string() + ")");
}

ParameterSets ReadParameterSets(std::string_view name, std::string_view text, bool fileSource) {
  if (std::optional<FileProblem> problem = EncodingProblem(name, text)) {
    ParameterSets out;
    out.error = std::move(problem);
    return out;
  }
  return IsParameterTable(text) ? ReadParameterTable(name, text) : ReadBatchParameters(name, text, fileSource);
}

}  // namespace varokin
