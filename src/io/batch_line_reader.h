// Splits a text line into blank-separated tokens the way batch lines,
// assemblage lines and matrix rows are read: only the first 300 columns,
// at most 50 tokens of at most 50 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/text_file.h"

namespace varokin {

constexpr size_t kLineBufferLength = 512;
constexpr size_t kColumnsRead = 300;
constexpr size_t kMaxTokens = 50;
constexpr size_t kTokenLength = 50;

struct BatchLine {
  enum Status {
    Tokens,         // tokens holds 1 .. 50 tokens
    EndOfInput,     // end of the file, or a line without any token
    ReadError,      // the line could not be read
    TooManyTokens,  // a 51st token was found
  };
  Status status = EndOfInput;
  std::vector<std::string> tokens;  // each blank padded to 50 characters
  std::string text;                 // as echoed: its first 300 columns, blank padded to 512
};

// Scans the first 300 columns of one line.
BatchLine ScanTokens(std::string_view line);

// Reads the next line of file and scans it, keeping its text.
BatchLine ReadBatchLine(InputFile& file);

}  // namespace varokin
