/*
 * Cuts a batch line into blank-separated tokens of fixed length, padded with blanks. ReadBatchLine
 * fetches the line, has ScanTokens split it and adds the padded text; a blank line gives the same
 * status as the end of the file.
 */
#include "io/batch_line_reader.h"

namespace varokin {

BatchLine ScanTokens(std::string_view line) {
  std::string columns(line.substr(0, std::min(line.size(), kColumnsRead)));
  columns.resize(kColumnsRead, ' ');
  BatchLine result;
  // Positions are 1-based column numbers as in the line layout.
  auto at = [&](size_t column) { return columns[column - 1]; };
  size_t column = 1;
  while (column <= kColumnsRead - 1) {
    if (result.tokens.empty() && column > kColumnsRead - 2) return BatchLine{BatchLine::EndOfInput, {}};
    if (at(column) == ' ') {
      ++column;
      continue;
    }
    size_t blank = column;
    while (blank <= kColumnsRead && at(blank) != ' ') ++blank;
    if (blank > kColumnsRead) {
      // Each later start within this token also runs to the end, so no tail of it is taken either.
      ++column;  // a token still running at column 300 is not taken
      continue;
    }
    // Tested only when a further token is found, so exactly kMaxTokens tokens still pass.
    if (result.tokens.size() == kMaxTokens) return BatchLine{BatchLine::TooManyTokens, {}};
    // Longer tokens are cut to kTokenLength without an error.
    std::string token = columns.substr(column - 1, std::min(blank - column, kTokenLength));
    token.resize(kTokenLength, ' ');
    result.tokens.push_back(std::move(token));
    column = blank;
  }
  if (result.tokens.empty()) return BatchLine{BatchLine::EndOfInput, {}};
  result.status = BatchLine::Tokens;
  return result;
}

BatchLine ReadBatchLine(InputFile& file) {
  std::string line;
  if (!file.ReadLine(line)) return BatchLine{BatchLine::EndOfInput, {}, std::string(kLineBufferLength, ' ')};
  BatchLine result = ScanTokens(line);
  result.text.assign(kLineBufferLength, ' ');
  result.text.replace(0, std::min(line.size(), kColumnsRead), line.substr(0, kColumnsRead));
  return result;
}

}  // namespace varokin
