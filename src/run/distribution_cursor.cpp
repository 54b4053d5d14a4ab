#include "run/distribution_cursor.h"

#include "community/assemblage_line.h"
#include "community/distribution_file.h"
#include "params/set_columns.h"

namespace varokin {

DistributionCursor::DistributionCursor(InputFile& file, Console& console, const RunSettings& opening)
    : file_(file), console_(console) {
  fields_.Ending = opening.Ending;
  fields_.BodyWeight = opening.BodyWeight;
}

bool DistributionCursor::Open(const std::string& path, bool assemblage) {
  if (!file_.Open(path)) return false;
  if (assemblage) ReadFirstAssemblageLine(fields_, console_, file_);
  return true;
}

void DistributionCursor::MoveTo(int32_t number, RunSettings& settings) {
  for (;;) {
    if (positioned_) {
      if (set_ >= number) break;
      ReadDistributionAside();
    }
    MoveToNextDistribution(fields_, console_, file_);
    ++set_;
    positioned_ = true;
  }
  CopyAssemblageFields(fields_, settings);
}

void DistributionCursor::ReadDistributionAside() {
  RunSettings scratch = fields_;
  ReadDistribution(scratch, aside_, console_, file_);
  positioned_ = false;
}

}  // namespace varokin
