// The memory a set's arrays may take: no more than the machine has. An array
// that would not fit is a failure naming it, instead of a failed or fatal
// allocation.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varokin {

// Bytes of physical memory of the machine.
double PhysicalMemoryBytes();

// Bytes of memory available for new work now: MemAvailable of
// /proc/meminfo (or the physical memory where the system does not say), and
// no more than the process's memory cgroup has room for (a cluster job's or
// a container's limit).
double AvailableMemoryBytes();

// The room the memory cgroups of the process have left (limit less use,
// the least over its cgroup and those above it), as /proc/self/cgroup
// (self) names them below the cgroup file system mounted at root (v2:
// memory.max and memory.current; v1: memory/ with memory.limit_in_bytes and
// memory.usage_in_bytes); nothing where no limit holds.
std::optional<double> CgroupRoomBytes(const std::filesystem::path& root, const std::filesystem::path& self);

// Tracks the bytes taken by the arrays allocated so far in one go.
class MemoryBudget {
 public:
  explicit MemoryBudget(double limitBytes) : limitBytes_(limitBytes) {}

  // Takes bytes for the array described by what (e.g. "the cell grid:
  // Areal 5000 with 5110 species rows"); when they do not fit, throws a
  // Failure with the message "Not enough memory for <what>".
  void Take(double bytes, const std::string& what);

 private:
  double limitBytes_;
  double takenBytes_ = 0.0;
};

}  // namespace varokin
