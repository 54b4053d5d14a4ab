#include "io/csv_records.h"

#include <csv.h>

#include <deque>
#include <sstream>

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
// at a time, so that each record and field knows the line it starts on.
// Records of empty lines are held back until a record follows them, since
// empty lines at the end of a text are no records.
struct CsvRecordStream::Parser {
  csv_parser parser{};
  bool ready = false;
  std::deque<CsvRecord> records;  // complete, not yet taken
  std::vector<CsvRecord> emptyLines;
  std::vector<std::string> fields;  // of the record being read
  int line = 1;                     // being handed over
  int recordLine = 1;               // the record being read starts on
  int fieldLine = 1;                // the field being read starts on
  size_t completed = 0;             // records complete so far, held-back empty lines included
  std::optional<std::string> error;
  std::string parserError;

  static void AddField(void* text, size_t size, void* data) {
    Parser& p = *static_cast<Parser*>(data);
    p.fields.emplace_back(static_cast<const char*>(text), size);
    p.fieldLine = p.line;  // the next field starts after the comma
  }

  static void EndRecord(int, void* data) {
    Parser& p = *static_cast<Parser*>(data);
    if (p.fields.empty()) p.fields.emplace_back();  // a line without a value
    CsvRecord record{std::move(p.fields), p.recordLine};
    p.fields.clear();
    p.recordLine = p.fieldLine = p.line + 1;  // a record ends at a line feed
    ++p.completed;
    if (EmptyLine(record)) {
      p.emptyLines.push_back(std::move(record));
      return;
    }
    for (CsvRecord& empty : p.emptyLines) p.records.push_back(std::move(empty));
    p.emptyLines.clear();
    p.records.push_back(std::move(record));
  }

  void Fail(int at, const std::string& what) {
    error = "line " + std::to_string(at) + ": " + what;
    parserError = csv_strerror(csv_error(&parser));
  }

  // One line of the text, with its line feed unless it is the last.
  void Feed(std::string_view text) {
    const size_t read = csv_parse(&parser, text.data(), text.size(), AddField, EndRecord, this);
    if (read < text.size()) {
      Fail(line, csv_error(&parser) == CSV_EPARSE ? StoppedAt(text[read]) : csv_strerror(csv_error(&parser)));
      return;
    }
    if (text.back() == '\n') ++line;
  }

  void Finish() {
    if (csv_fini(&parser, AddField, EndRecord, this) != 0) {
      Fail(fieldLine,
           csv_error(&parser) == CSV_EPARSE ? "a quoted field is not closed" : csv_strerror(csv_error(&parser)));
    }
  }
};

CsvRecordStream::CsvRecordStream(std::istream& in) : in_(in), parser_(std::make_unique<Parser>()) {
  if (csv_init(&parser_->parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
    parser_->error = "line 1: out of memory";
    parser_->parserError = csv_strerror(CSV_ENOMEM);
    finished_ = true;
    return;
  }
  parser_->ready = true;
  csv_set_term_func(&parser_->parser, IsLineEnd);
  csv_set_space_func(&parser_->parser, IsBlank);
}

CsvRecordStream::~CsvRecordStream() {
  if (parser_->ready) csv_free(&parser_->parser);
}

std::optional<CsvRecord> CsvRecordStream::Next() {
  Parser& p = *parser_;
  std::string line;
  while (p.records.empty() && !finished_) {
    if (p.error) {
      finished_ = true;
      break;
    }
    if (!std::getline(in_, line)) {
      p.Finish();
      finished_ = true;
      break;
    }
    const bool lineFeed = !in_.eof();
    if (first_) {
      first_ = false;
      if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // a byte-order mark
    }
    if (lineFeed) line += '\n';
    if (!line.empty()) p.Feed(line);
  }
  if (p.error || p.records.empty()) return std::nullopt;
  CsvRecord record = std::move(p.records.front());
  p.records.pop_front();
  return record;
}

const std::optional<std::string>& CsvRecordStream::Error() const { return parser_->error; }

const std::string& CsvRecordStream::ParserError() const { return parser_->parserError; }

CsvText ReadCsvRecords(std::string_view text) {
  std::istringstream in{std::string(text)};
  CsvRecordStream stream(in);
  CsvText out;
  while (std::optional<CsvRecord> record = stream.Next()) out.records.push_back(std::move(*record));
  if (stream.Error()) {
    CsvText failed;
    failed.error = stream.Error();
    failed.recordsBeforeError = stream.RecordsCompleted();
    failed.parserError = stream.ParserError();
    return failed;
  }
  return out;
}

size_t CsvRecordStream::RecordsCompleted() const { return parser_->completed; }

}  // namespace varokin
