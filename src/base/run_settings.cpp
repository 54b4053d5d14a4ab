#include "base/run_settings.h"

#include <algorithm>
#include <cmath>

namespace varokin {

bool FileSource(const RunSettings& settings) {
  return settings.Source == SpeciesSource::modelFile || settings.Source == SpeciesSource::otherFile;
}

bool EndemicsDesign(const RunSettings& settings) {
  return settings.Method == SampleDesign::ind || settings.Method == SampleDesign::oct;
}

bool SuccessionFileInUse(const RunSettings& settings) {
  return settings.Succ == StudyMode::main || settings.Succ == StudyMode::succ || settings.PrintInitial == YesNo::yes;
}

int32_t RmdGridSide(int32_t areal) {
  // A side below 1 has no logarithm; it becomes the smallest grid, 2^0 + 1,
  // and a side beyond 2^30 the largest one that fits, both then checked.
  const float exponent = areal >= 1 ? static_cast<float>(std::log(static_cast<double>(areal))) / 0.6931472f : 0.0f;
  const float power = std::round(exponent);
  return power <= 30.0f ? (int32_t{1} << static_cast<int>(power)) + 1 : INT32_MAX;
}

void BlankFracMWithoutHabitat(RunSettings& settings) {
  if (settings.AreaHet == 0.0f) settings.FracM = std::string(kText7, ' ');
}

void BlankFracMAndRescaleRmdGrid(RunSettings& settings) {
  BlankFracMWithoutHabitat(settings);
  if (settings.FracM == FractalMethod::rmd) settings.Areal = RmdGridSide(settings.Areal);
}

void ClampFractalDimension(RunSettings& settings) {
  if (settings.FracM == FractalMethod::rmd) settings.Scale1 = std::clamp(settings.Scale1, 2.0f, 3.0f);
}

void ReplaceFileSourceFields(RunSettings& settings) {
  if (!FileSource(settings)) return;
  settings.Species = settings.FileSpecies;
  settings.Dfluc = settings.Flucmy = settings.FlucStD = 1.0f;
  settings.DWD = "   none";
  settings.SWD = "   none";
  settings.Class = 1;
  settings.SWDmy = settings.SWDStD = settings.DWDmy = settings.DWDStD = 1.0f;
}

void ComputeMaxIndividuals(RunSettings& settings, bool atLeastOne) {
  const float cells = static_cast<float>(settings.Areal) * static_cast<float>(settings.Areal);
  settings.MaxIndividuals =
      settings.maxD > 0.0f ? settings.maxD * static_cast<float>(settings.Areal) * static_cast<float>(settings.Areal)
                           : cells * 1000000.0f;
  if (atLeastOne && settings.MaxIndividuals <= 0.0f) settings.MaxIndividuals = 1.0f;
}

void ConvertMinDensity(RunSettings& settings) {
  const float cells = static_cast<float>(settings.Areal) * static_cast<float>(settings.Areal);
  if (1.0f / cells > settings.minD) {
    settings.minD = 1.0f;
  } else {
    settings.minD = settings.minD * static_cast<float>(settings.Areal) * static_cast<float>(settings.Areal);
  }
}

void CapSampleSizes(RunSettings& settings) {
  const int64_t side = settings.SampA;
  const int64_t c = kUnitSize;
  int64_t capped = settings.maxSa;
  switch (settings.Method.value()) {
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
  settings.maxSa = static_cast<int32_t>(std::clamp<int64_t>(capped, INT32_MIN, INT32_MAX));
  if (settings.maxSa == 0) settings.maxSa = 1;
  settings.minSa = std::min(settings.minSa, settings.maxSa);
}

float WeightClassBound(int32_t classes) {
  return static_cast<float>(std::exp(static_cast<double>(0.693147f * static_cast<float>(classes))));
}

}  // namespace varokin
