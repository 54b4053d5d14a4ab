/*
 * Joins a failure's lines into one text, or prints them one by one through the console call that
 * each line's free flag selects.
 */
#include "io/failure.h"

#include "io/console.h"

namespace varokin {

std::string Failure::Message() const {
  std::string message;
  for (size_t i = 0; i < lines_.size(); ++i) message += (i == 0 ? "" : "\n") + lines_[i].text;
  return message;
}

void PrintMessage(Console& console, const Failure& failure) {
  for (const MessageLine& line : failure.Lines()) {
    if (line.free) {
      console.FreeLine(line.text);
    } else {
      console.Line(line.text);
    }
  }
}

}  // namespace varokin
