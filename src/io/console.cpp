#include "io/console.h"

namespace varokin {

void Console::Line(std::string_view text) { out_ << text << '\n'; }

void Console::FreeLine(std::string_view text) { out_ << ' ' << text << '\n'; }

std::string Console::ReadLine() {
  out_.flush();
  std::string line;
  if (!std::getline(in_, line)) throw ConsoleClosed{};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Console::WaitForEnter() {
  FreeLine("Press Enter to continue");
  out_.flush();
  std::string ignored;
  std::getline(in_, ignored);
}

}  // namespace varokin
