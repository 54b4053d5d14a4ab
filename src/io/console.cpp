#include "io/console.h"

#include <ostream>

#include "io/bounded_line.h"

namespace varokin {

// Every line is flushed, so the progress lines of a long run show as they
// come and nothing printed is lost if the program is stopped.
void Console::Line(std::string_view text) { out_ << text << '\n' << std::flush; }

void Console::FreeLine(std::string_view text) { out_ << ' ' << text << '\n' << std::flush; }

std::string Console::ReadLine() {
  out_.flush();
  std::string line;
  if (!ReadBoundedLine(in_, kAnswerLineKept, line)) throw ConsoleClosed{};
  return line;
}

void Console::WaitForEnter() {
  FreeLine("Press Enter to continue");
  out_.flush();
  std::string ignored;
  ReadBoundedLine(in_, 0, ignored);
}

}  // namespace varokin
