// How a parameter file's bytes are written: text in UTF-16 or UTF-32 (which
// the readers do not take), and a parameter table's dialect, decided from
// its header line: the separator (comma as R's write.csv writes it,
// semicolon with the decimal comma of write.csv2 and of spreadsheets in many
// locales, tab as write.table(sep = "\t") writes it), with or without
// quotes, line ends LF or CR LF, with or without a UTF-8 byte-order mark.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varokin {

struct TableDialect {
  char separator = ',';
  bool decimalComma = false;  // a number's decimal mark may be a comma (semicolon tables)
  // A quote inside a quoted field may also be written \" (tab tables, as R's
  // write.table writes them) beside the doubled "" of the other writers.
  bool backslashQuotes = false;
  // Quotes are only taken as such around a whole field; elsewhere they are
  // text (tab tables, which text editors write without a rule for quotes).
  bool quotesOnlyAround = false;
};

// "UTF-16", "UTF-16LE", "UTF-32BE", ... when text is in one of these
// encodings (told by a byte-order mark, or by the zero bytes of the first
// characters without one); nothing for other text.
std::optional<std::string> WideEncoding(std::string_view text);

// The dialect whose separator splits line into fields of which the most
// name one of names; nothing when no separator gives a field that names one.
std::optional<TableDialect> DialectOfHeader(std::string_view line, std::span<const std::string_view> names);

// text with every \" inside a quoted field written "" instead, where the
// dialect takes \" for a quote; otherwise text as it is.
std::string WithDoubledQuotes(std::string_view text, const TableDialect& dialect);

// The text of a number cell as the number readers take it: in a dialect
// with the decimal comma, a comma (only where the text has no point)
// becomes a point.
std::string NumberText(std::string_view cell, const TableDialect& dialect);

}  // namespace varokin
