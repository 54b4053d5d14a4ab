// Comma-separated records (RFC 4180): fields separated by commas, records by
// line ends (LF or CR LF); a field in double quotes may hold commas, line
// ends and doubled quotes (""). A UTF-8 byte-order mark at the start is
// dropped. Quoted or not, a field's text is kept as written.
#pragma once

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
};

CsvText ReadCsvRecords(std::string_view text);

}  // namespace varokin
