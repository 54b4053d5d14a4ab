// Tasks run at once in child processes: whatever order they finish in, they
// are joined in task order, a failed task keeps only those before it and is
// named with its own reason.
#include "run/sweep/task_workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

namespace varokin {
namespace {

TEST(TaskWorkers, JoinsInTaskOrderAndStopsAtTheFirstFailure) {
  struct Case {
    std::string what;
    int32_t count, workers;
    std::vector<int> exitStatus;  // of each task; later tasks finish sooner
    std::vector<int32_t> joined;
    int32_t failed;  // -1: none
  };
  for (const Case& c : {
           Case{"all complete, one at a time", 4, 1, {0, 0, 0, 0}, {0, 1, 2, 3}, -1},
           Case{"all complete, the last first", 5, 3, {0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, -1},
           Case{"more workers than tasks", 2, 8, {0, 0}, {0, 1}, -1},
           Case{"task 2 fails, later ones done before it", 5, 5, {0, 0, 1, 0, 0}, {0, 1}, 2},
           Case{"the first fails", 3, 2, {3, 0, 0}, {}, 0},
           Case{"two fail: the earlier counts", 6, 6, {0, 0, 0, 1, 0, 1}, {0, 1, 2}, 3},
       }) {
    std::vector<int32_t> joined, finished;
    const auto failure = RunWorkers(
        c.count, c.workers,
        [&](int32_t index) {
          usleep(static_cast<useconds_t>((c.count - index) * 20000));
          return TaskEnd{c.exitStatus[static_cast<size_t>(index)], ""};
        },
        [&](int32_t index) { finished.push_back(index); }, [&](int32_t index) { joined.push_back(index); });
    EXPECT_EQ(joined, c.joined) << c.what;
    ASSERT_EQ(failure.has_value(), c.failed >= 0) << c.what;
    if (failure) {
      EXPECT_EQ(failure->index, c.failed) << c.what;
      EXPECT_EQ(failure->why, "it ended with status " + std::to_string(c.exitStatus[static_cast<size_t>(c.failed)]))
          << c.what;
    }
    for (int32_t index : joined) EXPECT_NE(std::find(finished.begin(), finished.end(), index), finished.end());
  }
}

TEST(TaskWorkers, ATaskEndedByASignalIsAFailure) {
  std::vector<int32_t> joined;
  const auto failure = RunWorkers(
      3, 2,
      [](int32_t index) {
        if (index == 1) kill(getpid(), SIGKILL);
        return TaskEnd{};
      },
      [](int32_t) {}, [&](int32_t index) { joined.push_back(index); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->index, 1);
  EXPECT_EQ(failure->why, "it was ended by signal 9 (Killed)");
  EXPECT_EQ(joined, std::vector<int32_t>{0});
}

TEST(TaskWorkers, AJoinThatThrowsStopsTheRunningTasks) {
  std::vector<int32_t> joined;
  EXPECT_THROW(RunWorkers(
                   4, 4,
                   [](int32_t index) {
                     if (index > 0) sleep(30);  // stopped long before
                     return TaskEnd{};
                   },
                   [](int32_t) {},
                   [&](int32_t index) {
                     joined.push_back(index);
                     throw std::runtime_error("cannot append");
                   }),
               std::runtime_error);
  EXPECT_EQ(joined, std::vector<int32_t>{0});
}

// A task that fails says why in its own words, handed over without the
// disk (which may be what is full); a long reason is cut, and never holds
// the task up.
TEST(TaskWorkers, AFailedTaskIsNamedWithItsOwnReason) {
  for (const std::string& why :
       {std::string("cannot write to result file out/Cellsb.txt: No space left on device"), std::string(100000, 'x')}) {
    const auto failure = RunWorkers(
        3, 3,
        [&](int32_t index) {
          return index == 1 ? TaskEnd{2, why} : TaskEnd{};
        },
        [](int32_t) {}, [](int32_t) {});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->index, 1);
    EXPECT_EQ(failure->why, why.substr(0, 4096));
  }
  // A task that completes hands over no reason, even when it has one.
  EXPECT_FALSE(RunWorkers(
      2, 2,
      [](int32_t) {
        return TaskEnd{0, "ignored"};
      },
      [](int32_t) {}, [](int32_t) {}));
}

}  // namespace
}  // namespace varokin
