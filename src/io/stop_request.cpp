#include "io/stop_request.h"

namespace varokin {

namespace {

// The one place a signal handler may write to: a signal arrives at no
// object of the program.
volatile std::sig_atomic_t noted = 0;

}  // namespace

void NoteStopRequest(int signal) { noted = signal; }

int StopRequestReceived() { return noted; }

void ClearStopRequest() { noted = 0; }

}  // namespace varokin
