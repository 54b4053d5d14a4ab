#include "run/stop_signals.h"

namespace varokin {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void NoteStopSignal(int signal) { received = signal; }

}  // namespace

StopSignals::StopSignals() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = NoteStopSignal;
  sigemptyset(&action.sa_mask);
  // Once noted, the signal's default action is back: a second Ctrl-C ends
  // the program at once.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
  // A signal the program was started to ignore (Ctrl-C for a job started in
  // the background by a shell) stays ignored.
  if (previousInterrupt_.sa_handler == SIG_IGN) sigaction(SIGINT, &previousInterrupt_, nullptr);
  if (previousTerminate_.sa_handler == SIG_IGN) sigaction(SIGTERM, &previousTerminate_, nullptr);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

int StopSignals::Received() { return received; }

void StopSignals::StopIfAsked() {
  if (received != 0) throw StopRequested{received};
}

void StopSignals::Clear() { received = 0; }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace varokin
