/*
 * Measures the run, writes out its results and closes its files. Flushing and closing walk the
 * same list of six result files, but a write failure leaves the flush at the first bad file, while
 * closing reports it and carries on with the rest.
 */
#include "control/end_sequence.h"

#include <array>
#include <ctime>

#include "io/field_format.h"

namespace varokin {

namespace {

std::array<ResultFile*, 6> ResultFilesOf(RunState& state) {
  return {&state.files.distribution, &state.files.grid,   &state.files.cells,
          &state.files.analysis,     &state.files.sample, &state.files.succession};
}

}  // namespace

void ElapsedTimeLine(RunState& state) {
  // A start at 86390 and an end at 50 give -86340, which the added day turns into 60 seconds.
  int32_t e = state.secondsOfDay() - state.RunClock;
  if (e < 0) e += 24 * 3600;  // the run went past midnight
  const int32_t h = e / 3600;
  // For e = 3725, h is 1, m is 62 - 60 = 2 and s is 3725 - 120 - 3600 = 5.
  const int32_t m = e / 60 - 60 * h;
  const int32_t s = e - 60 * m - 3600 * h;
  state.console.Line("Runtime of program: " + I(h, 3) + "hh" + I(m, 3) + "min" + I(s, 3) + "sec");
}

void FlushResultFiles(RunState& state) {
  for (ResultFile* file : ResultFilesOf(state)) file->Flush();
}

void CloseAllFiles(RunState& state) {
  for (ResultFile* file : ResultFilesOf(state)) {
    try {
      file->Flush();
    } catch (const WriteFailure& failure) {
      state.console.FreeLine("Error while writing to file " + failure.stem + ".txt");
    }
    file->Close();
  }
  state.inputs.batch.Close();
  state.inputs.distribution.Close();
  state.inputs.matrix.Close();
}

int32_t WallClockSecondsOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace varokin
