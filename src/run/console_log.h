// The console of a scripted run: what the console program would print while
// a set runs is kept, but only since the last stage the set reached, so that
// when the set stops, the lines printed after that stage name the reason.
#pragma once

#include <sstream>
#include <string>

namespace varokin {

class ConsoleLog {
 public:
  std::ostream& Stream() { return text_; }
  // The set has reached a new stage; next describes what it does now ("placing
  // its individuals"). The lines printed so far are dropped.
  void StageReached(std::string next);
  // The last lines printed since the last stage (at most `lines`), trimmed
  // and joined by "; "; when there are none, that the set stopped without a
  // message while doing what the last stage named.
  std::string Message(size_t lines = 1) const;

 private:
  std::ostringstream text_;
  std::string next_ = "starting";
};

}  // namespace varokin
