/*
 * Splits text into records in one pass, a character at a time. The current field and record are
 * filled as the scan goes and moved into the result at a comma or line end, while a line counter
 * serves both messages and records. A failure drops the records read so far.
 */
#include "params/csv_records.h"

namespace varokin {

CsvText ReadCsvRecords(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  CsvText out;
  CsvRecord record{{}, 1};
  std::string field;
  int line = 1;
  size_t k = 0;
  auto fail = [&](const std::string& what) {
    out.records.clear();
    out.error = "line " + std::to_string(line) + ": " + what;
    return out;
  };
  auto endRecord = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    out.records.push_back(std::move(record));
    record = CsvRecord{{}, line};
  };
  while (k < text.size()) {
    const char c = text[k];
    if (c == '"') {
      if (!field.empty()) return fail("a double quote inside a field that does not begin with one");
      ++k;
      const int opened = line;
      for (;;) {
        if (k == text.size()) {
          // The scan has run to the end of the text by now, so the message goes back to the line
          // of the opening quote.
          line = opened;
          return fail("a quoted field is not closed");
        }
        if (text[k] == '"') {
          if (k + 1 < text.size() && text[k + 1] == '"') {
            field += '"';
            k += 2;
            continue;
          }
          ++k;
          break;
        }
        if (text[k] == '\n') ++line;
        field += text[k++];
      }
      const bool ends = k == text.size() || text[k] == ',' || text[k] == '\n' ||
                        (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n');
      if (!ends) return fail("text after the closing double quote of a field");
      continue;
    }
    if (c == ',') {
      record.fields.push_back(std::move(field));
      field.clear();
      ++k;
    } else if (c == '\n' || (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) {
      k += c == '\r' ? 2 : 1;
      // Counted before endRecord, which stamps the next record with the current line.
      ++line;
      endRecord();
    } else {
      field += c;
      ++k;
    }
  }
  // A last line without a line end still counts: 'a,' leaves field empty but one field stored, and
  // so gives the two fields 'a' and ''.
  if (!field.empty() || !record.fields.empty()) endRecord();
  // Empty lines at the end are no records.
  while (!out.records.empty() && out.records.back().fields.size() == 1 && out.records.back().fields[0].empty())
    out.records.pop_back();
  return out;
}

}  // namespace varokin
