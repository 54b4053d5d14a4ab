/*
 * Steps forward through a distribution file set by set; positioned_ tells whether the file stands
 * before the distribution of set_ or already past it.
 */
#include "run/distribution_cursor.h"

#include "community/assemblage_line.h"
#include "community/distribution_file.h"
#include "params/set_columns.h"

namespace varokin {

DistributionCursor::DistributionCursor(InputFile& file, Console& console, const RunParameters& opening)
    : file_(file), console_(console) {
  opening_.Ending = opening.Ending;
  opening_.BodyWeight = opening.BodyWeight;
  fields_ = opening_;
}

bool DistributionCursor::Open(const std::string& path, bool assemblage) {
  if (!file_.Open(path)) return false;
  if (assemblage) ReadFirstAssemblageLine(fields_, file_);
  return true;
}

bool DistributionCursor::Restart(const std::string& path, bool assemblage) {
  file_.Close();
  // Drops the fields of a later set's assemblage line, which would otherwise stay in force.
  fields_ = opening_;
  set_ = 1;
  positioned_ = true;
  return Open(path, assemblage);
}

void DistributionCursor::MoveTo(int32_t number, RunParameters& parameters) {
  // MoveTo(3) from set 1, unread, reads distributions 1 and 2 aside, moves on after each, and
  // stops with 3 still unread.
  for (;;) {
    if (positioned_) {
      if (set_ >= number) break;
      ReadDistributionAside();
    }
    MoveToNextDistribution(fields_, file_);
    ++set_;
    positioned_ = true;
  }
  CopyAssemblageFields(fields_, parameters);
}

int32_t DistributionCursor::ReadDistributionAside(std::vector<ValueOrigin>* origins) {
  const int32_t species = ReadDistribution(fields_, aside_, console_, file_, origins);
  positioned_ = false;
  return species;
}

}  // namespace varokin
