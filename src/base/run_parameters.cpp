/*
 * Predicates on a parameter set, and the in-place adjustments made while one is read. The habitat
 * steps depend on order: FracM is blanked before it is tested for "rmd", and that test decides
 * whether Areal is rescaled.
 */
#include "base/run_parameters.h"

#include <algorithm>
#include <cmath>

namespace varokin {

bool FileSource(const RunParameters& parameters) {
  return parameters.Source == SpeciesSource::modelFile || parameters.Source == SpeciesSource::otherFile;
}

bool EndemicsDesign(const RunParameters& parameters) {
  return parameters.Method == SampleDesign::ind || parameters.Method == SampleDesign::oct;
}

bool SuccessionFileInUse(const RunParameters& parameters) {
  return parameters.Succ == StudyMode::main || parameters.Succ == StudyMode::succ ||
         parameters.PrintInitial == YesNo::yes;
}

int32_t RmdGridSide(int32_t areal) {
  // A side below 1 has no logarithm; it becomes the smallest grid, 2^0 + 1,
  // and a side beyond 2^30 the largest one that fits, both then checked.
  const float exponent = areal >= 1 ? static_cast<float>(std::log(static_cast<double>(areal))) / 0.6931472f : 0.0f;
  // Rounding is on the exponent, not the side: 90 gives 6.49 and so 65, while 100 gives 6.64 and
  // so 129.
  const float power = std::round(exponent);
  return power <= 30.0f ? (int32_t{1} << static_cast<int>(power)) + 1 : INT32_MAX;
}

void BlankFracMWithoutHabitat(RunParameters& parameters) {
  if (parameters.AreaHet == 0.0f) parameters.FracM = std::string(kText7, ' ');
}

void BlankFracMAndRescaleRmdGrid(RunParameters& parameters) {
  BlankFracMWithoutHabitat(parameters);
  // Not to be repeated on its own result, since small sides grow again: 2 becomes 3, then 5.
  if (parameters.FracM == FractalMethod::rmd) parameters.Areal = RmdGridSide(parameters.Areal);
}

void ClampFractalDimension(RunParameters& parameters) {
  // For other kinds Scale1 is left as entered.
  if (parameters.FracM == FractalMethod::rmd) parameters.Scale1 = std::clamp(parameters.Scale1, 2.0f, 3.0f);
}

float WeightClassBound(int32_t classes) {
  // With 1 class this is about 1.9999996, so a value of exactly 2 exceeds it.
  return static_cast<float>(std::exp(static_cast<double>(0.693147f * static_cast<float>(classes))));
}

}  // namespace varokin
