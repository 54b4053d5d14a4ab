// How a scripted run, or the tasks it runs, ended: the exit status and, when
// it is not 0, the one line why (what a task run in a process of its own
// hands to the run that started it).
#pragma once

#include <string>

namespace varokin {

struct RunEnd {
  int status = 0;
  std::string why;
};

}  // namespace varokin
