#include "run/console_log.h"

#include <deque>

namespace varokin {

void ConsoleLog::StageReached(std::string next) {
  text_.str("");
  text_.clear();
  next_ = std::move(next);
}

std::string ConsoleLog::Message(size_t lines) const {
  std::istringstream text(text_.str());
  std::deque<std::string> last;
  std::string line;
  while (std::getline(text, line)) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    last.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
    if (last.size() > lines) last.pop_front();
  }
  if (last.empty()) return "stopped without a message while " + next_;
  std::string message;
  // A line that ends in a colon introduces the next ("Error while reading
  // data: <the line>").
  for (const std::string& kept : last) message += (message.empty() ? "" : message.back() == ':' ? " " : "; ") + kept;
  return message;
}

}  // namespace varokin
