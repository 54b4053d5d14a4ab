#include "community/memory_budget.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "io/failure.h"

namespace varokin {

double PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<double>::infinity();  // unknown: no bound
  return static_cast<double>(pages) * static_cast<double>(pageSize);
}

double AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  const std::string key = "MemAvailable:";
  for (std::string line; std::getline(meminfo, line);) {
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr) * 1024.0;  // in kB
  }
  return PhysicalMemoryBytes();
}

void MemoryBudget::Take(double bytes, const std::string& what) {
  takenBytes_ += bytes;
  if (takenBytes_ <= limitBytes_) return;
  throw Failure("Not enough memory for " + what);
}

}  // namespace varokin
