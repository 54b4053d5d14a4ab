/*
 * Works out how a table's bytes are to be read and evens out the differences between dialects.
 * DialectOfHeader picks the dialect by trying its separators on the header line; WithDoubledQuotes
 * and NumberText then take that dialect and rewrite quotes and decimal commas into one form.
 * WideEncoding looks at no more than the first four bytes.
 */
#include "params/table_dialect.h"

#include <algorithm>

#include "io/csv_records.h"
#include "io/text_field.h"

namespace varokin {

std::optional<std::string> WideEncoding(std::string_view text) {
  // substr stops at the end of a short text, which then simply compares unequal.
  const auto starts = [&](std::string_view bytes) { return text.substr(0, bytes.size()) == bytes; };
  using namespace std::string_view_literals;
  // The byte-order marks, UTF-32 first: its little-endian mark begins with
  // that of UTF-16.
  if (starts("\xFF\xFE\0\0"sv) || starts("\0\0\xFE\xFF"sv)) return "UTF-32";
  if (starts("\xFF\xFE"sv) || starts("\xFE\xFF"sv)) return "UTF-16";
  // Without a mark, the zero bytes of a first character below U+0100.
  if (text.size() >= 4 && text[0] != '\0' && text.substr(1, 3) == "\0\0\0"sv) return "UTF-32LE";
  if (text.size() >= 4 && text.substr(0, 3) == "\0\0\0"sv && text[3] != '\0') return "UTF-32BE";
  // Must follow the UTF-32LE test: the bytes 41 00 00 00 would pass here too.
  if (text.size() >= 2 && text[0] != '\0' && text[1] == '\0') return "UTF-16LE";
  if (text.size() >= 2 && text[0] == '\0' && text[1] != '\0') return "UTF-16BE";
  return std::nullopt;
}

std::optional<TableDialect> DialectOfHeader(std::string_view line, std::span<const std::string_view> names) {
  std::optional<TableDialect> best;
  size_t bestNames = 0;
  for (const TableDialect dialect :
       {TableDialect{',', false}, TableDialect{';', true}, TableDialect{'\t', false, true, true}}) {
    const CsvText csv = ReadCsvRecords(line, dialect.separator);
    // A separator that leaves the line in one piece is no candidate, so a header of a single
    // column gets no dialect.
    if (csv.error || csv.records.empty() || csv.records[0].fields.size() < 2) continue;
    const auto named = static_cast<size_t>(
        std::count_if(csv.records[0].fields.begin(), csv.records[0].fields.end(), [&](const std::string& field) {
          return std::find(names.begin(), names.end(), Trimmed(field, " \t")) != names.end();
        }));
    // Strictly more, so a tie keeps the earlier dialect (comma, semicolon, tab), and a split that
    // names no column is never chosen.
    if (named > bestNames) {
      best = dialect;
      bestNames = named;
    }
  }
  return best;
}

std::string WithDoubledQuotes(std::string_view text, const TableDialect& dialect) {
  if (!dialect.backslashQuotes) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool quoted = false;     // inside a quoted field
  bool fieldStart = true;  // at the first character of a field
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (!quoted) {
      if (c == '"' && fieldStart) quoted = true;
      // A quote further into a field is plain text, so only the character after a separator or
      // line end may open a quoted field.
      fieldStart = c == dialect.separator || c == '\n';
      out += c;
    } else if ((c == '\\' || c == '"') && k + 1 < text.size() && text[k + 1] == '"') {
      // R's \" and a doubled quote: a quote inside the field.
      out += "\"\"";
      // Steps over the second character too, or its quote would be taken for the closing one:
      // "a\"b" becomes "a""b".
      ++k;
    } else {
      if (c == '"') quoted = false;
      out += c;
    }
  }
  return out;
}

std::string NumberText(std::string_view cell, const TableDialect& dialect) {
  std::string text(cell);
  // "1,5" becomes "1.5"; "1.000,5" has a point already and keeps its comma.
  if (dialect.decimalComma && text.find('.') == std::string::npos) std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace varokin
