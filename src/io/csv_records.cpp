#include "io/csv_records.h"

#include <csv.h>

#include <functional>

namespace varokin {

namespace {

// What the parser's callbacks build, and where in the text it is: the text
// is handed over a line at a time, so that each record and field knows the
// line it starts on.
struct Reading {
  const std::function<void(CsvRecord&&)>& record;
  size_t records = 0;               // handed on
  std::vector<std::string> fields;  // of the record being read
  int line = 1;                     // being handed over
  int recordLine = 1;               // the record being read starts on
  int fieldLine = 1;                // the field being read starts on
};

void AddField(void* text, size_t size, void* data) {
  Reading& r = *static_cast<Reading*>(data);
  r.fields.emplace_back(static_cast<const char*>(text), size);
  r.fieldLine = r.line;  // the next field starts after the comma
}

void EndRecord(int, void* data) {
  Reading& r = *static_cast<Reading*>(data);
  if (r.fields.empty()) r.fields.emplace_back();  // a line without a value
  r.record(CsvRecord{std::move(r.fields), r.recordLine});
  ++r.records;
  r.fields.clear();
  r.recordLine = r.fieldLine = r.line + 1;  // a record ends at a line feed
}

// A record ends at a line feed alone; a carriage return is a blank, which
// libcsv drops at the ends of an unquoted field and after a quoted one.
int IsLineEnd(unsigned char c) { return c == '\n' ? 1 : 0; }
int IsBlank(unsigned char c) { return c == '\r' ? 1 : 0; }

// What a strict parse stopped at: a double quote inside an unquoted field,
// or anything else after the quote that closes a quoted field.
std::string StoppedAt(char c) {
  return c == '"' ? "a double quote inside a field that does not begin with one"
                  : "text after the closing double quote of a field";
}

CsvProblem Failed(const Reading& r, int line, const std::string& what, csv_parser& parser) {
  return CsvProblem{"line " + std::to_string(line) + ": " + what, r.records, csv_strerror(csv_error(&parser))};
}

}  // namespace

std::optional<CsvProblem> ScanCsvRecords(std::string_view text, const std::function<void(CsvRecord&&)>& record,
                                         char separator, bool strictQuotes) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  csv_parser parser;
  if (csv_init(&parser, (strictQuotes ? CSV_STRICT : 0) | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
    return CsvProblem{"line 1: out of memory", 0, csv_strerror(CSV_ENOMEM)};
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  csv_set_term_func(&parser, IsLineEnd);
  csv_set_space_func(&parser, IsBlank);
  Reading r{record, 0, {}, 1, 1, 1};
  std::optional<CsvProblem> failure;
  while (!text.empty() && !failure) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    const size_t read = csv_parse(&parser, line.data(), line.size(), AddField, EndRecord, &r);
    if (read < line.size()) {
      failure =
          Failed(r, r.line, csv_error(&parser) == CSV_EPARSE ? StoppedAt(line[read]) : csv_strerror(csv_error(&parser)),
                 parser);
    }
    text.remove_prefix(line.size());
    if (line.back() == '\n') ++r.line;
  }
  if (!failure && csv_fini(&parser, AddField, EndRecord, &r) != 0) {
    failure = Failed(
        r, r.fieldLine,
        csv_error(&parser) == CSV_EPARSE ? "a quoted field is not closed" : csv_strerror(csv_error(&parser)), parser);
  }
  csv_free(&parser);
  return failure;
}

CsvText ReadCsvRecords(std::string_view text, char separator, bool strictQuotes) {
  CsvText out;
  const std::optional<CsvProblem> problem = ScanCsvRecords(
      text, [&out](CsvRecord&& record) { out.records.push_back(std::move(record)); }, separator, strictQuotes);
  if (problem) {
    CsvText failed;
    failed.error = problem->error;
    failed.recordsBeforeError = problem->recordsBefore;
    failed.parserError = problem->parserError;
    return failed;
  }
  // Empty lines at the end are no records.
  std::vector<CsvRecord>& records = out.records;
  while (!records.empty() && records.back().fields.size() == 1 && records.back().fields[0].empty()) records.pop_back();
  return out;
}

}  // namespace varokin
