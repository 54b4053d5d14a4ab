/*
 * Only a line with tokens is returned, so callers need not test its status; any other outcome
 * closes the file before the program ends.
 */
#include "community/token_lines.h"

#include "base/program_end.h"

namespace varokin {

BatchLine ReadTokensOrEnd(Console& console, InputFile& file) {
  BatchLine line = ReadBatchLine(file);
  switch (line.status) {
    case BatchLine::Tokens:
      return line;
    case BatchLine::EndOfInput:
      console.FreeLine("End of batch file reached");
      break;
    case BatchLine::ReadError:
    case BatchLine::TooManyTokens:
      break;
  }
  file.Close();
  FinalEnd();
}

}  // namespace varokin
