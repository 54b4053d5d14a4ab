// A stop asked of the program by a signal (SIGINT, SIGTERM) while a scripted
// run is under way: noted by the signal handler that the run installs, and
// looked at by the long stages (placement, the habitat, every row of a pass
// over the cells) at safe points, so that even a set of millions of cells
// ends within a second. Without a handler nothing is ever noted and the
// stages run as they always did.
#pragma once

#include <csignal>

namespace varokin {

// Thrown at a safe point once a stop was asked for.
struct StopRequested {
  int signal = 0;
};

// Notes the signal; safe to call from a signal handler.
void NoteStopRequest(int signal);
// The signal noted (SIGINT or SIGTERM), or 0.
int StopRequestReceived();
// Forgets a signal noted (a new run starts).
void ClearStopRequest();

// Throws StopRequested when a signal was noted.
inline void ThrowIfStopRequested() {
  if (const int signal = StopRequestReceived(); signal != 0) throw StopRequested{signal};
}

}  // namespace varokin
