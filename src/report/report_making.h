// How a report page came to be made, as the page says it: the command line
// as given and when it started and ended (for `run --report`, the run's
// start and end). None of it is in the tables, which every route of a run
// writes alike.
#pragma once

#include <chrono>
#include <string>

namespace varokin {

struct ReportMaking {
  std::string command;   // the command line as given, words quoted for a POSIX shell where they need it
  std::string started;   // UTC, as UtcTimestamp writes it
  std::string finished;  // when the tables were complete: the end of the run, or the start of `report`
};

// "2026-01-02T00:24:01Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point at);

}  // namespace varokin
