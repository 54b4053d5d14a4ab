// Comma-separated records (RFC 4180), read by libcsv: fields separated by
// commas (or another separator: a semicolon or a tab), records by line ends
// (LF or CR LF); a field in double quotes may hold separators, line ends and
// doubled quotes (""). A UTF-8 byte-order mark at
// the start is dropped. A field's text is kept as written, blanks included;
// only a carriage return at either end of an unquoted field, or before or
// after a quoted one, is dropped (as the one of a CR LF line end is). A line
// without a value is a record of one empty field, so that records keep their
// lines. The one reader of CSV text: parameter tables and a run's tables.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin {

struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;  // the line the record starts on, from 1
};

struct CsvText {
  std::vector<CsvRecord> records;    // empty lines at the end of the text are not records
  std::optional<std::string> error;  // "line 4: ..." when the text is not well formed
  // With an error: the records complete before it, and libcsv's own words
  // for what went wrong.
  size_t recordsBeforeError = 0;
  std::string parserError;
};

// strictQuotes: a double quote inside a field that does not begin with one,
// or text after the quote that closes a field, makes the text malformed;
// without it both are taken as they stand (as tab-separated text typed by
// hand has them).
CsvText ReadCsvRecords(std::string_view text, char separator = ',', bool strictQuotes = true);

// Why a text is not well formed, as CsvText names it.
struct CsvProblem {
  std::string error;  // "line 4: ..."
  size_t recordsBefore = 0;
  std::string parserError;
};

// The same, record by record: each record is handed to `record` as soon as
// it ends, so that the records of a long text are never held at once (an
// empty line at the end is handed on too, as a record of one empty field).
// The problem, or nothing.
std::optional<CsvProblem> ScanCsvRecords(std::string_view text, const std::function<void(CsvRecord&&)>& record,
                                         char separator = ',', bool strictQuotes = true);

// The parser both readers share (csv_records.cpp).
struct CsvLineParser;

// The records of a comma-separated text read from a stream one at a time, as
// ReadCsvRecords reads them, holding little more than the record being read:
// for tables too large to hold whole.
class CsvRecordStream {
 public:
  explicit CsvRecordStream(std::istream& in);
  ~CsvRecordStream();
  CsvRecordStream(const CsvRecordStream&) = delete;
  CsvRecordStream& operator=(const CsvRecordStream&) = delete;

  // The next record; nothing at the end of the text, and nothing from the
  // first problem on (Error says which).
  std::optional<CsvRecord> Next();
  // "line 4: ..." when the text is not well formed, with the records
  // complete before it and libcsv's own words.
  std::optional<std::string> Error() const;
  size_t RecordsCompleted() const;
  std::string ParserError() const;

 private:
  std::istream& in_;
  std::unique_ptr<CsvLineParser> parser_;
  bool finished_ = false;
};

}  // namespace varokin
