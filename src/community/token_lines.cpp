/*
 * Reads the next token line, or closes the file and throws InputLinesEnded telling end from error.
 */
#include "community/token_lines.h"

namespace varokin {

BatchLine ReadTokensOrEnd(InputFile& file) {
  BatchLine line = ReadBatchLine(file);
  if (line.status == BatchLine::Tokens) return line;
  file.Close();
  throw InputLinesEnded(line.status == BatchLine::EndOfInput);
}

}  // namespace varokin
