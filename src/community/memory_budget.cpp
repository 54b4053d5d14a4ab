#include "community/memory_budget.h"

#include <unistd.h>

#include <algorithm>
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

namespace {

// The number a cgroup file holds, or nothing ("max", a missing file).
std::optional<double> CgroupNumber(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// The room left under a limit: limit less use, in the folder of a cgroup
// and every folder above it up to the root (a limit anywhere above holds
// too).
std::optional<double> RoomUpTo(const std::filesystem::path& root, std::filesystem::path group, const char* limitName,
                               const char* usageName) {
  std::optional<double> room;
  for (;;) {
    const std::filesystem::path folder = root / group.relative_path();
    const std::optional<double> limit = CgroupNumber(folder / limitName);
    // cgroup v1 writes a number near 2^63 for no limit.
    if (limit && *limit < 1.0e18) {
      const double left = std::max(0.0, *limit - CgroupNumber(folder / usageName).value_or(0.0));
      room = room ? std::min(*room, left) : left;
    }
    if (!group.has_relative_path() || group == group.root_path()) return room;
    group = group.parent_path();
  }
}

}  // namespace

std::optional<double> CgroupRoomBytes(const std::filesystem::path& root, const std::filesystem::path& self) {
  std::ifstream in(self);
  std::optional<double> room;
  for (std::string line; std::getline(in, line);) {
    // "0::/path" (v2) or "7:memory:/path" (v1, perhaps "7:cpu,memory:/path").
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const std::filesystem::path group = line.substr(second + 1);
    std::optional<double> left;
    if (controllers.empty()) {
      left = RoomUpTo(root, group, "memory.max", "memory.current");
    } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
      left = RoomUpTo(root / "memory", group, "memory.limit_in_bytes", "memory.usage_in_bytes");
    }
    if (left) room = room ? std::min(*room, *left) : *left;
  }
  return room;
}

double AvailableMemoryBytes() {
  double available = PhysicalMemoryBytes();
  std::ifstream meminfo("/proc/meminfo");
  const std::string key = "MemAvailable:";
  for (std::string line; std::getline(meminfo, line);) {
    if (line.rfind(key, 0) == 0) available = std::strtod(line.c_str() + key.size(), nullptr) * 1024.0;  // in kB
  }
  if (const std::optional<double> room = CgroupRoomBytes("/sys/fs/cgroup", "/proc/self/cgroup"))
    available = std::min(available, *room);
  return available;
}

void MemoryBudget::Take(double bytes, const std::string& what) {
  takenBytes_ += bytes;
  if (takenBytes_ <= limitBytes_) return;
  throw Failure("Not enough memory for " + what);
}

}  // namespace varokin
