/*
 * Writes the tidy CSV tables, either to a file or into a caller's string. A CsvRow gathers one
 * record field by field, starting with the set and the replicate, and CsvTable takes it only when
 * its field count matches the schema. MarkComplete notes the current end of the table, and
 * CutToComplete goes back to that mark, dropping what was appended since.
 */
#include "results/csv_table.h"

#include <csv.h>
#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "io/folder_entry.h"

namespace varokin {

namespace {

// Gives the fewest digits that read back as the same value of the same type, so the float 0.1 is
// written 0.1 and not 0.10000000149011612 as it would be after widening to double.
template <typename Real>
std::string Shortest(Real value, std::chars_format format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // A double in fixed notation can take more than 300 characters; 512 holds them, so the result's
  // error code is not consulted.
  char text[512];
  const auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ptr);
}

}  // namespace

TableWriteFailure::TableWriteFailure(const std::string& path, int errorNumber)
    : Failure("cannot write to table file " + path + (errorNumber != 0 ? ": " + ErrorText(errorNumber) : "")),
      file(path),
      error(errorNumber) {}

std::string ShortestText(float value) { return Shortest(value, std::chars_format::general); }
std::string ShortestText(double value) { return Shortest(value, std::chars_format::general); }

std::string QuotedText(std::string_view text) {
  // At most every character doubled, and the two quotes around them.
  std::string quoted(2 * text.size() + 2, '\0');
  // csv_write returns the length of the quoted text, and the unused rest is cut off: the three
  // characters a"b get a buffer of 8 and need 6.
  quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
  return quoted;
}

CsvRow::CsvRow(RowKey key) {
  Integer(key.set);
  Integer(key.replicate);
}

void CsvRow::Add(std::string_view field) {
  // Counts fields and does not look at the line's text, so an empty first field still gets its
  // comma.
  if (fields_ > 0) line_ += ',';
  line_ += field;
  ++fields_;
}

CsvRow& CsvRow::Integer(int64_t value) {
  Add(std::to_string(value));
  return *this;
}

CsvRow& CsvRow::Real(float value) {
  Add(ShortestText(value));
  return *this;
}

CsvRow& CsvRow::Real(double value) {
  Add(ShortestText(value));
  return *this;
}

// Fixed notation keeps large counts free of exponents: 1e10 is written 10000000000, where Real
// gives 1e+10. A fraction would be kept, not rounded.
CsvRow& CsvRow::Whole(float value) {
  Add(Shortest(value, std::chars_format::fixed));
  return *this;
}

CsvRow& CsvRow::Text(std::string_view value) {
  Add(QuotedText(value));
  return *this;
}

CsvRow& CsvRow::Boolean(bool value) {
  Add(value ? "true" : "false");
  return *this;
}

CsvRow& CsvRow::Empty() {
  Add("");
  return *this;
}

CsvTable::CsvTable(const std::filesystem::path& directory, const TableSchema& schema, bool keepContents)
    : file_((directory / schema.name).string() + ".csv"), columns_(KeyColumns().size() + schema.columns.size()) {
  // The table's own name in the folder, never through a symbolic link.
  const std::string name = std::string(schema.name) + ".csv";
  // Cleared so that a failure reported by Check does not carry an error number left from earlier.
  errno = 0;
  if (keepContents) {
    // Opened without O_CREAT, so a missing table is a failure here. No header is written, and all
    // the file already holds counts as complete.
    const int fd = OpenBelow(directory, name, O_RDWR);
    if (fd >= 0) stream_.Attach(fd, std::ios::in | std::ios::out);
    if (!stream_.IsOpen()) stream_.setstate(std::ios::badbit);
    stream_.seekp(0, std::ios::end);
    Check();
    complete_ = stream_.tellp();
    return;
  }
  const int fd = OpenBelow(directory, name, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd >= 0) stream_.Attach(fd, std::ios::out);
  if (!stream_.IsOpen()) stream_.setstate(std::ios::badbit);
  Check();
  WriteHeader(schema);
}

// Only a pointer to text is kept, so the string must outlive the table; its earlier contents are
// dropped.
CsvTable::CsvTable(std::string& text, const TableSchema& schema)
    : text_(&text), file_(std::string(schema.name) + ".csv"), columns_(KeyColumns().size() + schema.columns.size()) {
  text.clear();
  WriteHeader(schema);
}

void CsvTable::WriteHeader(const TableSchema& schema) {
  std::string header;
  for (const auto columns : {KeyColumns(), schema.columns}) {
    for (const TableColumn& column : columns) {
      if (!header.empty()) header += ',';
      header += column.name;
    }
  }
  Append(header + '\n');
  // The header counts as complete, so CutToComplete never removes it.
  MarkComplete();
}

void CsvTable::Append(std::string_view text) {
  if (text_ != nullptr) {
    text_->append(text);
    return;
  }
  errno = 0;
  stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  Check();
}

void CsvTable::Check() {
  if (!stream_) throw TableWriteFailure{file_, errno};
}

void CsvTable::Write(const CsvRow& row) {
  // Checked before heldBack_, so a row of the wrong length is caught even when nothing is written.
  if (row.Fields() != columns_) throw std::logic_error("a row of " + file_ + " does not match its columns");
  if (heldBack_) return;
  Append(row.Line());
  Append("\n");
}

void CsvTable::Rows(std::string_view rows) { Append(rows); }

void CsvTable::Flush() {
  if (text_ != nullptr) return;
  errno = 0;
  stream_.flush();
  Check();
}

void CsvTable::MarkComplete() {
  // Flushed first, so that the mark covers only what the stream has already passed on to the file.
  Flush();
  complete_ = text_ != nullptr ? static_cast<std::streamoff>(text_->size()) : std::streamoff(stream_.tellp());
}

void CsvTable::CutToComplete() {
  if (text_ != nullptr) {
    text_->resize(static_cast<size_t>(complete_));
    return;
  }
  stream_.CloseAndCut(static_cast<uintmax_t>(complete_));
}

}  // namespace varokin
