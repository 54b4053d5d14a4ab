// Tasks run at once in child processes of the program: joined in task order
// (the parallel route of a scripted run), or each on its own (a range of
// tasks, each into its part folder). A stop asked for ends the running tasks
// within a second.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varokin {

// The cores this process may run on; inside a Slurm job no more than the
// CPUs it was given per task (SLURM_CPUS_PER_TASK), where it says.
int32_t UsableCores();

// How many of `wanted` tasks of taskBytes each may run at once in
// availableBytes of memory: at least 1.
int32_t WorkersThatFit(int32_t wanted, double taskBytes, double availableBytes);

// How a task's work ended in its process: the exit status (0: the task is
// complete) and, when it failed, its own one-line reason.
struct TaskEnd {
  int status = 0;
  std::string why;
};

// A task that did not finish: its index and why (its own reason, else "it
// ended with status 1", "it was ended by signal 9 (Killed)", "no process
// could be started for it: ...").
struct WorkerFailure {
  int32_t index = 0;
  std::string why;
};

// Polled while tasks run: true once the tasks are to stop.
using StopAsked = std::function<bool()>;

// Runs tasks 0 .. count-1, at most `workers` at once, each in a child
// process that calls work(index) and exits with its status, its reason
// handed to this process through a pipe (which needs no disk). In this
// process, finished(index) hears of every task that
// completes, and join(index) is called for task after task in order, as
// soon as it and every task before it are complete. When a task fails no
// further task starts; the running tasks after it are stopped (SIGTERM),
// those before it finish and are joined, and the failure is returned. When
// join throws, every running task is stopped and waited for before the
// exception goes on. Once stopAsked() is true no task starts, the running
// ones are ended (SIGTERM, and SIGKILL for any still running a second
// later), and the tasks complete by then are joined as far as they follow
// each other.
std::optional<WorkerFailure> RunWorkers(int32_t count, int32_t workers, const std::function<TaskEnd(int32_t)>& work,
                                        const std::function<void(int32_t)>& finished,
                                        const std::function<void(int32_t)>& join, const StopAsked& stopAsked = {});

// Runs tasks 0 .. count-1 as RunWorkers does, but each on its own: a task
// that fails stops no other, and nothing is joined. finished(index) hears
// of every task that completes. The failures, in task order (a task ended
// by a stop among them).
std::vector<WorkerFailure> RunEach(int32_t count, int32_t workers, const std::function<TaskEnd(int32_t)>& work,
                                   const std::function<void(int32_t)>& finished, const StopAsked& stopAsked = {});

}  // namespace varokin
