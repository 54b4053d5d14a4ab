#include "session/end_sequence.h"

#include <array>
#include <ctime>

#include "io/field_format.h"

namespace varokin {

namespace {

std::array<ResultFile*, 6> ResultFilesOf(ResultFiles& files) {
  return {&files.distribution, &files.grid, &files.cells, &files.analysis, &files.sample, &files.succession};
}

}  // namespace

void ElapsedTimeLine(Console& console, const ProgramClock& clock) {
  int32_t e = clock.secondsOfDay() - clock.start;
  if (e < 0) e += 24 * 3600;  // the run went past midnight
  const int32_t h = e / 3600;
  const int32_t m = e / 60 - 60 * h;
  const int32_t s = e - 60 * m - 3600 * h;
  console.Line("Runtime of program: " + I(h, 3) + "hh" + I(m, 3) + "min" + I(s, 3) + "sec");
}

void FlushResultFiles(ResultFiles& files) {
  for (ResultFile* file : ResultFilesOf(files)) file->Flush();
}

void CloseAllFiles(Console& console, ResultFiles& files, InputFiles& inputs) {
  for (ResultFile* file : ResultFilesOf(files)) {
    try {
      file->Flush();
    } catch (const WriteFailure& failure) {
      console.FreeLine("Error while writing to file " + failure.stem + ".txt");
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
