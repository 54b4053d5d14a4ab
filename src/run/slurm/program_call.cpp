/*
 * Forks, executes a program directly and gathers its standard output through a pipe until that
 * closes, then collects its exit status.
 */
#include "run/slurm/program_call.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace varokin {

ProgramCall CallProgram(const std::vector<std::string>& arguments, bool quiet) {
  ProgramCall call;
  if (arguments.empty()) return call;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return call;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return call;
  }
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (quiet) {
      const int none = open("/dev/null", O_WRONLY);
      if (none >= 0) dup2(none, STDERR_FILENO);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails; the caller then sees status 127. _exit leaves the parent's
    // buffered output unflushed in the child.
    _exit(127);
  }
  // The parent must drop its own write end, or the read loop would never see the end of the
  // output.
  close(pipeEnds[1]);
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      call.out.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  // A signal may interrupt the wait; it is repeated so that the child is collected.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) call.status = WEXITSTATUS(status);
  return call;
}

}  // namespace varokin
