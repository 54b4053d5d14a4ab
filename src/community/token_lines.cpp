#include "community/token_lines.h"

#include "base/program_end.h"
#include "io/batch_line_reader.h"

namespace varokin {

std::vector<std::string> ReadTokensOrEnd(Console& console, InputFile& file, std::string& lineBuffer) {
  BatchLine line = ReadBatchLine(file, lineBuffer);
  switch (line.status) {
    case BatchLine::Tokens:
      return std::move(line.tokens);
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
