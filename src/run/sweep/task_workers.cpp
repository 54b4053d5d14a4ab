#include "run/sweep/task_workers.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace varokin {

namespace {

// How often the run looks at its tasks and at a stop asked for, and how long
// a task asked to stop may take before it is killed.
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kStopGrace = std::chrono::milliseconds(800);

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
  // joined: the tasks are joined in order, and the first failure stops the
  // tasks after it; otherwise each task runs on its own.
  Workers(int32_t count, const std::function<TaskEnd(int32_t)>& work, bool joined)
      : count_(count), work_(work), joined_(joined), done_(static_cast<size_t>(count), false) {}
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
    return !stopping_ && !(joined_ && !failures_.empty()) && next_ < count_ &&
           static_cast<int32_t>(running_.size()) < workers;
  }
  bool Running() const { return !running_.empty(); }

  // Waits for a task to end, looking at stopAsked meanwhile (once it is
  // true, the running tasks are ended); the task's index when it completed.
  std::optional<int32_t> WaitForOne(const StopAsked& stopAsked) {
    for (;;) {
      int status = 0;
      const pid_t pid = waitpid(-1, &status, WNOHANG);
      if (pid < 0 && errno == EINTR) continue;
      if (pid < 0) {
        // No child is left to wait for.
        for (const auto& [ended, task] : running_) close(task.reason);
        running_.clear();
        return std::nullopt;
      }
      if (pid > 0) return Ended(pid, status);
      if (!stopping_ && stopAsked && stopAsked()) {
        stopping_ = true;
        stopSent_ = std::chrono::steady_clock::now();
        for (const auto& [running, task] : running_) kill(running, SIGTERM);
      }
      if (stopping_ && std::chrono::steady_clock::now() - stopSent_ > kStopGrace) {
        for (const auto& [running, task] : running_) kill(running, SIGKILL);
      }
      std::this_thread::sleep_for(kPoll);
    }
  }

  // The next task to join: complete, with every task before it joined.
  std::optional<int32_t> NextToJoin() const {
    if (joinedUpTo_ >= count_ || !done_[static_cast<size_t>(joinedUpTo_)]) return std::nullopt;
    if (!failures_.empty() && joinedUpTo_ >= failures_.front().index) return std::nullopt;
    return joinedUpTo_;
  }
  void Joined() { ++joinedUpTo_; }

  // The failures: in the joined route only the earliest.
  std::vector<WorkerFailure> Failures() const {
    std::vector<WorkerFailure> failures = failures_;
    std::sort(failures.begin(), failures.end(),
              [](const WorkerFailure& a, const WorkerFailure& b) { return a.index < b.index; });
    return failures;
  }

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
  std::optional<int32_t> Ended(pid_t pid, int status) {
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

  // In the joined route the earliest failed task counts and the tasks after
  // it are stopped.
  void Fail(int32_t index, std::string why) {
    if (!joined_) {
      failures_.push_back(WorkerFailure{index, std::move(why)});
      return;
    }
    if (!failures_.empty() && failures_.front().index < index) return;
    failures_.assign(1, WorkerFailure{index, std::move(why)});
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
  bool joined_;
  std::vector<bool> done_;
  std::map<pid_t, RunningTask> running_;
  int32_t next_ = 0;
  int32_t joinedUpTo_ = 0;
  std::vector<WorkerFailure> failures_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point stopSent_;
};

}  // namespace

int32_t UsableCores() {
  int32_t cores = 1;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    cores = std::max(1, CPU_COUNT(&set));
  } else {
    cores = static_cast<int32_t>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  }
  if (const char* given = std::getenv("SLURM_CPUS_PER_TASK")) {
    const long cpus = std::strtol(given, nullptr, 10);
    if (cpus >= 1) cores = std::min(cores, static_cast<int32_t>(std::min(cpus, 4096L)));
  }
  return cores;
}

int32_t WorkersThatFit(int32_t wanted, double taskBytes, double availableBytes) {
  if (wanted <= 1 || !(taskBytes > 0.0) || availableBytes >= taskBytes * wanted) return std::max(1, wanted);
  const double fit = availableBytes / taskBytes;
  return fit < 1.0 ? 1 : static_cast<int32_t>(fit);
}

std::optional<WorkerFailure> RunWorkers(int32_t count, int32_t workers, const std::function<TaskEnd(int32_t)>& work,
                                        const std::function<void(int32_t)>& finished,
                                        const std::function<void(int32_t)>& join, const StopAsked& stopAsked) {
  Workers pool(count, work, true);
  for (;;) {
    while (pool.MayStart(workers) && pool.StartNext()) {
    }
    if (!pool.Running()) break;
    if (const std::optional<int32_t> complete = pool.WaitForOne(stopAsked)) finished(*complete);
    while (const std::optional<int32_t> next = pool.NextToJoin()) {
      join(*next);  // on an exception the pool's destructor stops the running tasks
      pool.Joined();
    }
  }
  const std::vector<WorkerFailure> failures = pool.Failures();
  if (failures.empty()) return std::nullopt;
  return failures.front();
}

std::vector<WorkerFailure> RunEach(int32_t count, int32_t workers, const std::function<TaskEnd(int32_t)>& work,
                                   const std::function<void(int32_t)>& finished, const StopAsked& stopAsked) {
  Workers pool(count, work, false);
  for (;;) {
    while (pool.MayStart(workers) && pool.StartNext()) {
    }
    if (!pool.Running()) break;
    if (const std::optional<int32_t> complete = pool.WaitForOne(stopAsked)) finished(*complete);
  }
  return pool.Failures();
}

}  // namespace varokin
