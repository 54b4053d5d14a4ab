#include "base/run_settings.h"

#include <algorithm>
#include <cmath>

namespace varokin {

namespace {

// minD as a count of individuals for the whole grid: a density below one
// individual on the grid counts as 1.
float MinDensityCount(const RunParameters& p) {
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
  if (1.0f / cells > p.minD) return 1.0f;
  return p.minD * static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
}

struct SampleSizes {
  int32_t maxSa;
  int32_t minSa;
};

// maxSa capped to the sample sizes the design can take from a window of
// SampA x SampA cells (at least 1), and minSa at most the capped maxSa.
SampleSizes CappedSampleSizes(const RunParameters& p) {
  const int64_t side = p.SampA;
  const int64_t c = kUnitSize;
  int64_t capped = p.maxSa;
  switch (p.Method.value()) {
    case SampleDesign::all:
      capped = side * side / c;
      break;
    case SampleDesign::dep:
      capped = std::min<int64_t>(capped, side * side / c);
      break;
    case SampleDesign::lin:
    case SampleDesign::seq:
      capped = std::min<int64_t>(capped, side / c);
      break;
    case SampleDesign::ind: {
      const float root = static_cast<float>(std::sqrt(static_cast<double>(2.0f * static_cast<float>(side) + 0.5f)));
      capped = std::min<int64_t>(capped, static_cast<int64_t>(root - 0.5f));
      break;
    }
    case SampleDesign::oct: {
      const float log2 = 2.0f * static_cast<float>(std::log(static_cast<double>(side))) / 0.6931472f;
      capped = std::min<int64_t>(capped, static_cast<int64_t>(log2));
      break;
    }
    case SampleDesign::other:
      break;
  }
  int32_t maxSa = static_cast<int32_t>(std::clamp<int64_t>(capped, INT32_MIN, INT32_MAX));
  if (maxSa == 0) maxSa = 1;
  return SampleSizes{maxSa, std::min(p.minSa, maxSa)};
}

}  // namespace

RunSettings DeriveSettings(const RunParameters& checked, int32_t setNumber, bool atLeastOneIndividual) {
  RunSettings settings{checked};
  settings.ModelNo = setNumber;
  if (FileSource(settings)) {
    // The community comes from the file: the columns that shape a generated
    // one take fixed values.
    settings.Species = settings.FileSpecies;
    settings.Dfluc = settings.Flucmy = settings.FlucStD = 1.0f;
    settings.DWD = "   none";
    settings.SWD = "   none";
    settings.Class = 1;
    settings.SWDmy = settings.SWDStD = settings.DWDmy = settings.DWDStD = 1.0f;
  }
  settings.MaxIndividuals = MaxIndividualsOf(settings, atLeastOneIndividual);
  settings.minD = MinDensityCount(settings);
  const SampleSizes sizes = CappedSampleSizes(settings);
  settings.maxSa = sizes.maxSa;
  settings.minSa = sizes.minSa;
  return settings;
}

float MaxIndividualsOf(const RunParameters& p, bool atLeastOneIndividual) {
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
  const float most =
      p.maxD > 0.0f ? p.maxD * static_cast<float>(p.Areal) * static_cast<float>(p.Areal) : cells * 1000000.0f;
  return atLeastOneIndividual && most <= 0.0f ? 1.0f : most;
}

}  // namespace varokin
