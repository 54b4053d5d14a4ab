/*
 * Turns a clock reading into UTC text; gmtime_r fills a local struct, so simultaneous calls share
 * nothing.
 */
#include "report/report_making.h"

#include <ctime>

namespace varokin {

std::string UtcTimestamp(std::chrono::system_clock::time_point at) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace varokin
