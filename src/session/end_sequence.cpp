/*
 * Prints how long the run took and flushes or closes its files.
 */
#include "session/end_sequence.h"

#include <ctime>

#include "io/failure.h"
#include "io/field_format.h"

namespace varokin {

void ElapsedTimeLine(Console& console, const ProgramClock& clock) {
  int32_t e = clock.secondsOfDay() - clock.start;
  // A start at 86000 and an end at 100 give -85900, which becomes 500 seconds; full days beyond
  // that do not show.
  if (e < 0) e += 24 * 3600;  // the run went past midnight
  const int32_t h = e / 3600;
  const int32_t m = e / 60 - 60 * h;
  const int32_t s = e - 60 * m - 3600 * h;
  console.Line("Runtime of program: " + I(h, 3) + "hh" + I(m, 3) + "min" + I(s, 3) + "sec");
}

void FlushResultFiles(ResultFiles& files) {
  for (ResultFile* file : files.All()) file->Flush();
}

void CloseAllFiles(Console& console, ResultFiles& files, InputFiles& inputs) {
  for (ResultFile* file : files.All()) {
    // Caught file by file, so one failed flush does not keep the remaining files from being
    // closed.
    try {
      file->Flush();
    } catch (const WriteFailure& failure) {
      PrintMessage(console, failure);
    }
    file->Close();
  }
  inputs.batch.Close();
  inputs.distribution.Close();
  inputs.matrix.Close();
}

int32_t WallClockSecondsOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace varokin
