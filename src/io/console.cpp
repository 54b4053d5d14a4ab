#include "io/console.h"

#include "io/bounded_line.h"

namespace varokin {

void Console::Line(std::string_view text) { out_ << text << '\n'; }

void Console::FreeLine(std::string_view text) { out_ << ' ' << text << '\n'; }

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
