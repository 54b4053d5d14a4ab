// The console: prompts, messages and answers. Input and output are streams
// handed in by the caller, so whole runs can be scripted in tests.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "io/failure.h"

namespace varokin {

// Characters kept of an answer line; the rest of a longer line is skipped.
// Every answer reads far less; the bound keeps an endless line (input that
// is not text) from filling the memory.
constexpr size_t kAnswerLineKept = 65536;

// Thrown when console input ends where an answer is awaited; the program
// then ends cleanly, without a message (and no answer is waited for).
struct ConsoleClosed : Failure {};

class Console {
 public:
  Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // A formatted line, written as it stands (and flushed).
  void Line(std::string_view text);
  // A free-format line: one leading blank, then the text (and flushed).
  void FreeLine(std::string_view text);
  // The next answer line, without its line end (nor a carriage return
  // before it), cut to kAnswerLineKept characters. Throws ConsoleClosed at
  // the end of input.
  std::string ReadLine();
  // The last step of every way to end: wait until the user presses Enter.
  void WaitForEnter();
  bool Healthy() const { return static_cast<bool>(out_); }

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace varokin
