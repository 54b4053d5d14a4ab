// Lines of an input file (batch, distribution and matrix files) read as
// tokens, ending the program where the file has no further line.
#pragma once

#include <string>
#include <vector>

#include "io/batch_line_reader.h"
#include "io/failure.h"
#include "io/text_file.h"

namespace varokin {

// The input file has no further line of tokens: it is at its end (with the
// message "End of batch file reached", as the console program names the end
// of every file it reads line by line), or a line cannot be read or holds a
// 51st token (without a message). The console program then ends as at the
// end of a batch file.
class InputLinesEnded : public Failure {
 public:
  explicit InputLinesEnded(bool atEnd)
      : Failure(atEnd ? Failure("End of batch file reached") : Failure()), atEnd_(atEnd) {}
  // The file is at its end (rather than unreadable).
  bool AtEnd() const { return atEnd_; }

 private:
  bool atEnd_;
};

// Reads the next line of file and splits it into tokens (the line returned
// has at least one); throws InputLinesEnded, with the file closed, when the
// file has no further line, on a read error and on a 51st token.
BatchLine ReadTokensOrEnd(InputFile& file);

}  // namespace varokin
