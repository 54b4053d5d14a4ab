// How the tasks of a sweep go to a Slurm cluster as job arrays: the tasks
// packed K to an array element (one element runs tasks O + (e-1) K + 1 to
// O + e K, its last one no later than the array's last task), each array at
// most as long as the cluster takes (MaxArraySize - 1 elements, numbered
// from 1), and tasks whose memory differs a lot in arrays of their own, each
// asking for what its tasks need.
#pragma once

#include <cstdint>
#include <vector>

#include "run/plan/tasks_command.h"

namespace varokin {

struct JobArray {
  int32_t first = 0;  // the first and last task it runs
  int32_t last = 0;
  int32_t perElement = 1;  // K: tasks one element runs
  int32_t offset = 0;      // O: element e runs from task O + (e-1) K + 1
  int32_t elements = 0;    // --array=1-elements
  int64_t megabytes = 0;   // the memory one element asks for: its most needing task's
};

// The elements a cluster of this MaxArraySize takes in one array (indexes 1
// to MaxArraySize - 1).
inline int32_t ElementsPerArray(int32_t maxArraySize) { return maxArraySize > 1 ? maxArraySize - 1 : 1; }

// Tasks per element when none is given: as few as pack the whole sweep into
// one array of the cluster's size.
int32_t TasksPerElement(int32_t tasks, int32_t maxArraySize);

// The arrays of a sweep whose tasks need `needs` (in task order), K tasks to
// an element: a run of consecutive tasks whose needs are within a factor of
// two of each other shares arrays (more than 16 such runs are taken as one,
// asking for the most any task needs); each array of at most
// ElementsPerArray(maxArraySize) elements.
std::vector<JobArray> PlanJobArrays(const std::vector<TaskNeed>& needs, int32_t perElement, int32_t maxArraySize);

// The tasks one element of an array runs: from, to.
std::pair<int32_t, int32_t> TasksOfElement(const JobArray& array, int32_t element);

}  // namespace varokin
