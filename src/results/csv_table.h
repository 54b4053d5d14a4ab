// One CSV table in a file (or a string, for tests that compare the exact
// text): a header row made from its schema, then one row per observation,
// each starting with the set and its replicate. Text fields are quoted as
// RFC 4180 says (by libcsv); numbers are written in the shortest form that
// reads back to the same value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "io/descriptor_stream.h"
#include "io/failure.h"
#include "results/table_schema.h"

namespace varokin {

// Thrown when a table (or datapackage.json) cannot be written. The message
// names the file and the system's reason: "cannot write to table file
// out/tables/sets.csv: No space left on device".
class TableWriteFailure : public Failure {
 public:
  TableWriteFailure(const std::string& path, int errorNumber);
  std::string file;  // its path
  int error;         // errno of the failure (0: not known)
};

// The set a row belongs to: the key columns of every table.
struct RowKey {
  int32_t set = 0;
  int32_t replicate = 1;
};

// A real in the shortest form that reads back to the same value; NaN, INF
// and -INF for the values that are not finite.
std::string ShortestText(float value);
std::string ShortestText(double value);
// A text field in double quotes, its quotes doubled.
std::string QuotedText(std::string_view text);

class CsvRow {
 public:
  explicit CsvRow(RowKey key);
  CsvRow& Integer(int64_t value);
  CsvRow& Real(float value);
  CsvRow& Real(double value);
  // A whole number held as a real, written without a decimal point or an
  // exponent.
  CsvRow& Whole(float value);
  CsvRow& Text(std::string_view value);
  CsvRow& Boolean(bool value);
  // A missing value.
  CsvRow& Empty();

  const std::string& Line() const { return line_; }
  size_t Fields() const { return fields_; }

 private:
  void Add(std::string_view field);
  std::string line_;
  size_t fields_ = 0;
};

class CsvTable {
 public:
  // Creates directory/NAME.csv (replacing an existing one; a symbolic link
  // there is not followed) and writes its header row; with keepContents,
  // opens the existing table to add rows to its end instead (a run going on
  // where it stopped). Throws TableWriteFailure when it cannot.
  CsvTable(const std::filesystem::path& directory, const TableSchema& schema, bool keepContents = false);
  // The table written into text (replacing what it holds) instead of a file;
  // text must outlive the table.
  CsvTable(std::string& text, const TableSchema& schema);
  // Throws TableWriteFailure when the row cannot be written;
  // std::logic_error when it does not have one field per column.
  void Write(const CsvRow& row);
  // Rows written elsewhere (by a task of the run in a table of its own),
  // appended as they stand. Throws TableWriteFailure when they cannot be.
  void Rows(std::string_view rows);
  const std::string& File() const { return file_; }
  // Writes out the rows so far.
  void Flush();
  // Writes out the rows so far and takes them as complete.
  void MarkComplete();
  // Closes the file and cuts it back to the rows complete at the last
  // MarkComplete (the header row at least).
  void CutToComplete();
  // While held back, rows are not written (a set run again only to bring the
  // random stream to where the run stopped).
  void HoldBack(bool hold) { heldBack_ = hold; }

 private:
  void WriteHeader(const TableSchema& schema);
  void Append(std::string_view text);
  void Check();
  DescriptorStream stream_;
  std::string* text_ = nullptr;  // the string written to instead of the file
  std::string file_;
  size_t columns_ = 0;
  std::streamoff complete_ = 0;  // bytes complete at the last MarkComplete
  bool heldBack_ = false;
};

}  // namespace varokin
