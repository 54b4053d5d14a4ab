// The tasks of a sweep as Slurm job arrays: packed K to an element, every
// array within the cluster's MaxArraySize (its later arrays with offsets),
// runs of tasks whose memory differs a lot in arrays of their own, and the
// tasks an element runs as the job script counts them.
#include "run/slurm/job_arrays.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

std::vector<TaskNeed> Needs(const std::vector<int64_t>& megabytes) {
  std::vector<TaskNeed> needs;
  for (size_t i = 0; i < megabytes.size(); ++i) {
    const auto task = static_cast<int32_t>(i + 1);
    needs.push_back({task, task, 1, megabytes[i]});
  }
  return needs;
}

std::vector<TaskNeed> Alike(int32_t tasks, int64_t megabytes) {
  return Needs(std::vector<int64_t>(static_cast<size_t>(tasks), megabytes));
}

TEST(JobArrays, PackedToFitTheArraySize) {
  EXPECT_EQ(TasksPerElement(1500, 1001), 2);
  EXPECT_EQ(TasksPerElement(1000, 1001), 1);
  EXPECT_EQ(TasksPerElement(1, 1001), 1);
  EXPECT_EQ(TasksPerElement(200000, 1001), 200);

  struct Case {
    std::string what;
    std::vector<TaskNeed> needs;
    int32_t perElement, maxArraySize;
    std::vector<JobArray> arrays;
  };
  for (const Case& c : {
           Case{"1,500 tasks, two to an element", Alike(1500, 13), 2, 1001, {{1, 1500, 2, 0, 750, 13}}},
           Case{"1,500 tasks one to an element: a second array from an offset",
                Alike(1500, 13),
                1,
                1001,
                {{1, 1000, 1, 0, 1000, 13}, {1001, 1500, 1, 1000, 500, 13}}},
           Case{"an element of fewer tasks at the end", Alike(25, 13), 10, 1001, {{1, 25, 10, 0, 3, 13}}},
           Case{"a small cluster", Alike(10, 13), 3, 3, {{1, 6, 3, 0, 2, 13}, {7, 10, 3, 6, 2, 13}}},
           Case{"needs within a factor of two share an array", Needs({10, 15, 20, 12}), 1, 1001, {{1, 4, 1, 0, 4, 20}}},
           Case{"a big set in an array of its own",
                Needs({13, 13, 2000, 2000, 13}),
                2,
                1001,
                {{1, 2, 2, 0, 1, 13}, {3, 4, 2, 2, 1, 2000}, {5, 5, 2, 4, 1, 13}}},
       }) {
    const std::vector<JobArray> arrays = PlanJobArrays(c.needs, c.perElement, c.maxArraySize);
    ASSERT_EQ(arrays.size(), c.arrays.size()) << c.what;
    for (size_t i = 0; i < arrays.size(); ++i) {
      const JobArray &a = arrays[i], &b = c.arrays[i];
      EXPECT_EQ(std::tie(a.first, a.last, a.perElement, a.offset, a.elements, a.megabytes),
                std::tie(b.first, b.last, b.perElement, b.offset, b.elements, b.megabytes))
          << c.what << ", array " << i + 1;
    }
  }
  // Memory that alternates too often: one array group, asking for the most.
  std::vector<int64_t> alternating;
  for (int i = 0; i < 40; ++i) alternating.push_back(i % 2 == 0 ? 10 : 100);
  const std::vector<JobArray> one = PlanJobArrays(Needs(alternating), 1, 1001);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].megabytes, 100);
}

TEST(JobArrays, EveryTaskRunsInExactlyOneElement) {
  for (const int32_t perElement : {1, 2, 7}) {
    const std::vector<JobArray> arrays = PlanJobArrays(Alike(2500, 13), perElement, 101);
    std::vector<int32_t> runs(2501, 0);
    for (const JobArray& array : arrays) {
      EXPECT_LE(array.elements, 100);
      for (int32_t element = 1; element <= array.elements; ++element) {
        const auto [from, to] = TasksOfElement(array, element);
        EXPECT_LE(to - from + 1, perElement);
        for (int32_t task = from; task <= to; ++task) ++runs[static_cast<size_t>(task)];
      }
    }
    for (int32_t task = 1; task <= 2500; ++task) EXPECT_EQ(runs[static_cast<size_t>(task)], 1) << task;
  }
}

}  // namespace
}  // namespace varokin
