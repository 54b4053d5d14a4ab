/*
 * Splits a sweep's tasks, in task order, into job arrays by memory need and by the cluster's array
 * size. PlanJobArrays first gathers neighbouring tasks of similar need, then cuts each group into
 * arrays; TasksOfElement goes back from an element to its tasks with the same offset and packing.
 */
#include "run/slurm/job_arrays.h"

#include <algorithm>

namespace varokin {

namespace {

// Runs of consecutive tasks whose needs stay within a factor of two.
constexpr size_t kMostMemoryGroups = 16;

struct Group {
  int32_t first, last;
  int64_t least, most;
};

// Greedy and in order: needs of 100, 180 and 210 MB give two groups, since 210 is more than twice
// 100.
std::vector<Group> MemoryGroups(const std::vector<TaskNeed>& needs) {
  std::vector<Group> groups;
  for (const TaskNeed& need : needs) {
    if (!groups.empty()) {
      Group& group = groups.back();
      const int64_t least = std::min(group.least, need.megabytes), most = std::max(group.most, need.megabytes);
      if (most <= 2 * least) {
        group = {group.first, need.task, least, most};
        continue;
      }
    }
    groups.push_back({need.task, need.task, need.megabytes, need.megabytes});
  }
  if (groups.size() > kMostMemoryGroups) {
    Group whole{groups.front().first, groups.back().last, groups.front().least, groups.front().most};
    for (const Group& group : groups) whole.most = std::max(whole.most, group.most);
    groups = {whole};
  }
  return groups;
}

}  // namespace

int32_t TasksPerElement(int32_t tasks, int32_t maxArraySize) {
  // Rounds up: 2500 tasks at a MaxArraySize of 1001 need 3 to an element.
  const int32_t elements = ElementsPerArray(maxArraySize);
  return std::max(1, (tasks + elements - 1) / elements);
}

std::vector<JobArray> PlanJobArrays(const std::vector<TaskNeed>& needs, int32_t perElement, int32_t maxArraySize) {
  const int32_t most = ElementsPerArray(maxArraySize);
  std::vector<JobArray> arrays;
  for (const Group& group : MemoryGroups(needs)) {
    for (int32_t first = group.first; first <= group.last;) {
      // Multiplied in 64 bits, as the product can pass the 32-bit range.
      const int64_t span = static_cast<int64_t>(most) * perElement;
      const auto last = static_cast<int32_t>(std::min<int64_t>(group.last, first - 1 + span));
      const int32_t elements = (last - first + 1 + perElement - 1) / perElement;
      arrays.push_back({first, last, perElement, first - 1, elements, group.most});
      first = last + 1;
    }
  }
  return arrays;
}

// Elements count from 1: with offset 10 and 3 per element, element 2 runs tasks 14 to 16.
std::pair<int32_t, int32_t> TasksOfElement(const JobArray& array, int32_t element) {
  const int32_t from = array.offset + (element - 1) * array.perElement + 1;
  return {from, std::min(array.last, from + array.perElement - 1)};
}

}  // namespace varokin
