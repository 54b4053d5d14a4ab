#include "io/csv_records.h"

#include <csv.h>

#include <deque>

namespace varokin {

namespace {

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

bool EmptyLine(const CsvRecord& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

// The parser and what its callbacks build: the text is handed over a line
// at a time, so that each record and field knows the line it starts on. The
// records it completes wait in a queue, to be taken after the parser has
// returned (nothing the taker does runs inside libcsv). With
// holdEmptyLines, records of empty lines wait until a record follows them,
// since empty lines at the end of a text are no records. Separator and
// strictQuotes as ReadCsvRecords takes them.
struct CsvLineParser {
  CsvLineParser(bool holdingEmptyLines, char separator, bool strictQuotes) : holdEmptyLines(holdingEmptyLines) {
    if (csv_init(&parser, (strictQuotes ? CSV_STRICT : 0) | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
      problem = CsvProblem{"line 1: out of memory", 0, csv_strerror(CSV_ENOMEM)};
      return;
    }
    ready = true;
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_term_func(&parser, IsLineEnd);
    csv_set_space_func(&parser, IsBlank);
  }
  ~CsvLineParser() {
    if (ready) csv_free(&parser);
  }
  CsvLineParser(const CsvLineParser&) = delete;
  CsvLineParser& operator=(const CsvLineParser&) = delete;

  csv_parser parser{};
  bool ready = false;
  bool holdEmptyLines;
  std::deque<CsvRecord> records;  // complete, not yet taken
  std::vector<CsvRecord> emptyLines;
  std::vector<std::string> fields;  // of the record being read
  int line = 1;                     // being handed over
  int recordLine = 1;               // the record being read starts on
  int fieldLine = 1;                // the field being read starts on
  size_t completed = 0;             // records complete so far, held-back empty lines included
  bool first = true;                // no text handed over yet
  std::optional<CsvProblem> problem;

  static void AddField(void* text, size_t size, void* data) {
    CsvLineParser& p = *static_cast<CsvLineParser*>(data);
    p.fields.emplace_back(static_cast<const char*>(text), size);
    p.fieldLine = p.line;  // the next field starts after the comma
  }

  static void EndRecord(int, void* data) {
    CsvLineParser& p = *static_cast<CsvLineParser*>(data);
    if (p.fields.empty()) p.fields.emplace_back();  // a line without a value
    CsvRecord record{std::move(p.fields), p.recordLine};
    p.fields.clear();
    p.recordLine = p.fieldLine = p.line + 1;  // a record ends at a line feed
    ++p.completed;
    if (p.holdEmptyLines && EmptyLine(record)) {
      p.emptyLines.push_back(std::move(record));
      return;
    }
    for (CsvRecord& empty : p.emptyLines) p.records.push_back(std::move(empty));
    p.emptyLines.clear();
    p.records.push_back(std::move(record));
  }

  void Fail(int at, const std::string& what) {
    problem = CsvProblem{"line " + std::to_string(at) + ": " + what, completed, csv_strerror(csv_error(&parser))};
  }

  // One line of the text, with its line feed unless it is the last.
  void Feed(std::string_view text) {
    if (problem || text.empty()) return;
    if (first) {
      first = false;
      if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
      if (text.empty()) return;
    }
    const size_t read = csv_parse(&parser, text.data(), text.size(), AddField, EndRecord, this);
    if (read < text.size()) {
      Fail(line, csv_error(&parser) == CSV_EPARSE ? StoppedAt(text[read]) : csv_strerror(csv_error(&parser)));
      return;
    }
    if (text.back() == '\n') ++line;
  }

  void Finish() {
    if (problem) return;
    if (csv_fini(&parser, AddField, EndRecord, this) != 0) {
      Fail(fieldLine,
           csv_error(&parser) == CSV_EPARSE ? "a quoted field is not closed" : csv_strerror(csv_error(&parser)));
    }
  }
};

std::optional<CsvProblem> ScanCsvRecords(std::string_view text, const std::function<void(CsvRecord&&)>& record,
                                         char separator, bool strictQuotes) {
  CsvLineParser parser(false, separator, strictQuotes);
  auto handOver = [&] {
    while (!parser.records.empty()) {
      record(std::move(parser.records.front()));
      parser.records.pop_front();
    }
  };
  while (!text.empty() && !parser.problem) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    parser.Feed(line);
    text.remove_prefix(line.size());
    if (!parser.problem) handOver();
  }
  parser.Finish();
  if (!parser.problem) handOver();
  return parser.problem;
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

CsvRecordStream::CsvRecordStream(std::istream& in)
    : in_(in), parser_(std::make_unique<CsvLineParser>(true, ',', true)) {
  if (parser_->problem) finished_ = true;
}

CsvRecordStream::~CsvRecordStream() = default;

std::optional<CsvRecord> CsvRecordStream::Next() {
  CsvLineParser& p = *parser_;
  std::string line;
  while (p.records.empty() && !finished_) {
    if (p.problem) {
      finished_ = true;
      break;
    }
    if (!std::getline(in_, line)) {
      p.Finish();
      finished_ = true;
      break;
    }
    if (!in_.eof()) line += '\n';
    p.Feed(line);
  }
  if (p.problem || p.records.empty()) return std::nullopt;
  CsvRecord record = std::move(p.records.front());
  p.records.pop_front();
  return record;
}

std::optional<std::string> CsvRecordStream::Error() const {
  if (!parser_->problem) return std::nullopt;
  return parser_->problem->error;
}

size_t CsvRecordStream::RecordsCompleted() const {
  return parser_->problem ? parser_->problem->recordsBefore : parser_->completed;
}

std::string CsvRecordStream::ParserError() const {
  return parser_->problem ? parser_->problem->parserError : std::string();
}

}  // namespace varokin
