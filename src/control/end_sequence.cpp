#include "control/end_sequence.h"

#include <ctime>

#include "io/field_format.h"

namespace varokin {

void ElapsedTimeLine(RunState& state) {
  int32_t e = state.secondsOfDay() - state.RunClock;
  if (e < 0) e += 24 * 3600;  // the run went past midnight
  const int32_t h = e / 3600;
  const int32_t m = e / 60 - 60 * h;
  const int32_t s = e - 60 * m - 3600 * h;
  state.console.Line("Runtime of program: " + I(h, 3) + "hh" + I(m, 3) + "min" + I(s, 3) + "sec");
}

void CloseAllFiles(RunState& state) {
  for (ResultFile* file : {&state.files.distribution, &state.files.grid, &state.files.cells, &state.files.analysis,
                           &state.files.sample, &state.files.succession}) {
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
