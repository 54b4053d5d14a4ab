#include "run/sweep/task_workers.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <vector>

namespace varokin {

namespace {

std::string WhyEnded(int status) {
  if (WIFEXITED(status)) return "it ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "it was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "it ended abnormally";
}

// The longest reason a task hands on: far less than a pipe holds, so that
// the task never waits for it to be read.
constexpr size_t kLongestReason = 4096;

// Writes a task's reason into the pipe (cut to kLongestReason).
void SendReason(int fd, const std::string& why) {
  std::string_view rest = std::string_view(why).substr(0, kLongestReason);
  while (!rest.empty()) {
    const ssize_t written = write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    rest.remove_prefix(static_cast<size_t>(written));
  }
}

// What a task that has ended left in its pipe.
std::string ReceiveReason(int fd) {
  std::string why;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || why.size() >= kLongestReason) break;
    why.append(buffer, static_cast<size_t>(got));
  }
  return why.substr(0, kLongestReason);
}

class Workers {
 public:
  Workers(int32_t count, const std::function<TaskEnd(int32_t)>& work)
      : count_(count), work_(work), done_(static_cast<size_t>(count), false) {}
  ~Workers() { StopAll(); }

  // Starts the next task; false (the failure noted) when no process can be made.
  bool StartNext() {
    const int32_t index = next_++;
    const pid_t parent = getpid();
    int reason[2];
    if (pipe2(reason, O_CLOEXEC) != 0) {
      Fail(index, std::string("no process could be started for it: ") + std::strerror(errno));
      return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      const int error = errno;
      close(reason[0]);
      close(reason[1]);
      Fail(index, std::string("no process could be started for it: ") + std::strerror(error));
      return false;
    }
    if (pid == 0) {
      // A task outlives no run: when the run is killed (SIGKILL has no safe
      // point), its tasks end too, and a run that goes on from the journal
      // finds no task of the old one still writing its part folder.
      if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
      close(reason[0]);
      TaskEnd end{1, ""};
      try {
        end = work_(index);
      } catch (...) {
        end = TaskEnd{1, ""};
      }
      if (end.status != 0) SendReason(reason[1], end.why);
      _exit(end.status);
    }
    close(reason[1]);
    running_[pid] = RunningTask{index, reason[0]};
    return true;
  }

  bool MayStart(int32_t workers) const {
    return !failure_ && next_ < count_ && static_cast<int32_t>(running_.size()) < workers;
  }
  bool Running() const { return !running_.empty(); }

  // Waits for a task to end; its index when it completed.
  std::optional<int32_t> WaitForOne() {
    int status = 0;
    pid_t pid;
    do {
      pid = waitpid(-1, &status, 0);
    } while (pid < 0 && errno == EINTR);
    if (pid < 0) {
      // No child is left to wait for.
      for (const auto& [ended, task] : running_) close(task.reason);
      running_.clear();
      return std::nullopt;
    }
    const auto it = running_.find(pid);
    if (it == running_.end()) return std::nullopt;
    const auto [index, reason] = it->second;
    running_.erase(it);
    const std::string why = ReceiveReason(reason);
    close(reason);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      done_[static_cast<size_t>(index)] = true;
      return index;
    }
    Fail(index, why.empty() ? WhyEnded(status) : why);
    return std::nullopt;
  }

  // The next task to join: complete, with every task before it joined.
  std::optional<int32_t> NextToJoin() const {
    if (joined_ >= count_ || !done_[static_cast<size_t>(joined_)]) return std::nullopt;
    if (failure_ && joined_ >= failure_->index) return std::nullopt;
    return joined_;
  }
  void Joined() { ++joined_; }

  const std::optional<WorkerFailure>& Failure() const { return failure_; }

  void StopAll() {
    for (const auto& [pid, task] : running_) kill(pid, SIGTERM);
    for (const auto& [pid, task] : running_) {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      close(task.reason);
    }
    running_.clear();
  }

 private:
  // The earliest failed task counts; the tasks after it are stopped.
  void Fail(int32_t index, std::string why) {
    if (failure_ && failure_->index < index) return;
    failure_ = WorkerFailure{index, std::move(why)};
    for (const auto& [pid, running] : running_) {
      if (running.index > index) kill(pid, SIGTERM);
    }
  }

  // A task's process while it runs: the task's index, and the end of the
  // pipe its reason comes through.
  struct RunningTask {
    int32_t index;
    int reason;
  };

  int32_t count_;
  const std::function<TaskEnd(int32_t)>& work_;
  std::vector<bool> done_;
  std::map<pid_t, RunningTask> running_;
  int32_t next_ = 0;
  int32_t joined_ = 0;
  std::optional<WorkerFailure> failure_;
};

}  // namespace

int32_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int32_t>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

int32_t WorkersThatFit(int32_t wanted, double taskBytes, double availableBytes) {
  if (wanted <= 1 || !(taskBytes > 0.0) || availableBytes >= taskBytes * wanted) return std::max(1, wanted);
  const double fit = availableBytes / taskBytes;
  return fit < 1.0 ? 1 : static_cast<int32_t>(fit);
}

std::optional<WorkerFailure> RunWorkers(int32_t count, int32_t workers, const std::function<TaskEnd(int32_t)>& work,
                                        const std::function<void(int32_t)>& finished,
                                        const std::function<void(int32_t)>& join) {
  Workers pool(count, work);
  for (;;) {
    while (pool.MayStart(workers) && pool.StartNext()) {
    }
    if (!pool.Running()) break;
    if (const std::optional<int32_t> complete = pool.WaitForOne()) finished(*complete);
    while (const std::optional<int32_t> next = pool.NextToJoin()) {
      join(*next);  // on an exception the pool's destructor stops the running tasks
      pool.Joined();
    }
  }
  return pool.Failure();
}

}  // namespace varokin
