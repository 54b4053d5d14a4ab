#include "run/stop_signals.h"

namespace varokin {

namespace {

extern "C" void NoteStopSignal(int signal) { NoteStopRequest(signal); }

}  // namespace

StopSignals::StopSignals() {
  ClearStopRequest();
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

int StopSignals::Received() { return StopRequestReceived(); }

void StopSignals::StopIfAsked() { ThrowIfStopRequested(); }

void StopSignals::Clear() { ClearStopRequest(); }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace varokin
