// How a scripted run, or the tasks it runs, ended: the exit status and, when
// it is not 0, the one line why (what a task run in a process of its own
// hands to the run that started it); and the lines said about the tasks'
// results (their richness verdicts, which a task run in a process of its own
// keeps in notes.txt of its part folder for the run that started it to say
// when it joins the part).
#pragma once

#include <string>
#include <vector>

namespace varokin {

// The file of a task's part folder (in the worker route) that keeps its notes.
inline constexpr const char* kTaskNotesName = "notes.txt";

struct RunEnd {
  int status = 0;
  std::string why;
  std::vector<std::string> notes;  // without "varokin run: "
};

}  // namespace varokin
