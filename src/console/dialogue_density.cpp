/*
 * Asks the console for a set's density-weight, fluctuation and species-weight values and stores
 * each answer in the parameters. The chosen density-weight shape picks a row of a question table,
 * and that row drives two passes over the same fields. The first pass asks with kLargestReal as
 * the upper limit. The second runs after the number of weight classes is known and asks again for
 * what exceeds the bound that number gives.
 */
#include "console/dialogue_density.h"

#include "console/console_answers.h"
#include "io/field_format.h"

namespace varokin {

namespace {

// The questions of one density-weight shape: its value (exponent, slope or
// mean) and, for the distributions, the standard deviation.
struct DensityWeightQuestions {
  DensityWeightShape shape;
  const char* value;
  const char* deviation;  // nullptr: not asked
  // Lower limit of the value question only; the standard deviation is asked from 0 for every shape
  // that has one.
  float lowestValue;
};

constexpr DensityWeightQuestions kDensityWeightQuestions[] = {
    {DensityWeightShape::power, "Value of exponent of power DWD-distribution", nullptr, 0.0f},
    {DensityWeightShape::linear, "Value of slope of the linear DWD-distribution", nullptr, 0.0f},
    {DensityWeightShape::normal, "Mean of normal DWD-distribution", "Standard deviationof normal DWD-distribution",
     1.0f},
    {DensityWeightShape::logn, "Mean of log-normal DWD-distribution",
     "Standard deviation of log-normal DWD-distribution", 1.0f},
};

// The questions of the shape; nullptr for "rnd", which has none.
const DensityWeightQuestions* QuestionsOf(DensityWeightShape shape) {
  for (const DensityWeightQuestions& questions : kDensityWeightQuestions) {
    if (questions.shape == shape) return &questions;
  }
  return nullptr;
}

// Calls each(field, prompt, lowest) for the answers the shape asks for: its
// value and, for the distributions, the standard deviation.
template <typename Each>
void ForEachDensityWeightAnswer(RunParameters& p, const DensityWeightQuestions& questions, Each each) {
  // DWDmy holds the exponent, the slope or the mean, depending on the shape. Both fields are
  // passed by reference, so the callback can replace them in p.
  each(p.DWDmy, questions.value, questions.lowestValue);
  if (questions.deviation != nullptr) each(p.DWDStD, questions.deviation, 0.0f);
}

// Dfluc is -1 for no fluctuations, 0 for random, 1 for log-random and a fraction for a mixture.
// The mean and standard deviation are asked whatever the answer, so -1 does not shorten the
// dialogue.
void AskFluctuations(Console& console, RunParameters& p) {
  p.Dfluc = AskRealIn(
      console,
      {"Density fluctuations:", "random(0) or log-random (1)or mixture (0 to 1)", "if no density fluctuations type -1"},
      p.Dfluc, -1.0f, 1.0f);
  p.Flucmy = AskRealIn(console, {"Density fluctuations:", "Linear mode or normal: Mean (0 to 1; linear: 0)"}, p.Flucmy,
                       0.0f, 1.0f);
  p.FlucStD =
      AskRealIn(console, {"Density fluctuations:", "Linear mode or normal: Standard deviation (0 to 1; linear: 0)"},
                p.FlucStD, 0.0f, 1.0f);
}

}  // namespace

void AskWeightsAndDensities(Console& console, RunParameters& p) {
  // An unrecognised text gives the shape "other" and repeats the question, so the table lookup
  // below sees a known shape.
  do {
    p.DWD =
        AskChars(console, {"Density-weight distribution?", "linear, normal, log-normal (logn)", "random (rnd), power"},
                 6, kText7);
  } while (p.DWD == DensityWeightShape::other);
  // Stays null for "rnd", which skips both passes. The row has static storage, so the pointer is
  // still good for the second one.
  const DensityWeightQuestions* questions = QuestionsOf(p.DWD.value());
  if (questions != nullptr) {
    ForEachDensityWeightAnswer(p, *questions, [&](float& field, const char* prompt, float lowest) {
      field = AskRealIn(console, {prompt}, field, lowest, kLargestReal);
    });
  }

  AskFluctuations(console, p);

  do {
    p.SWD = AskChars(console, {"Species-weight distribution?", "normal, log-normal (logn)"}, 6, kText7);
  } while (p.SWD == SpeciesWeightShape::other);
  p.Class = AskIntegerIn(console, {"Number of weight classes? (max.: " + FreeInt(kMaxWeightClasses) + ")"}, p.Class, 1,
                         kMaxWeightClasses);
  if (questions != nullptr) {
    // Can only be computed here, since it depends on the Class answer just given.
    const float bound = WeightClassBound(p.Class);
    ForEachDensityWeightAnswer(p, *questions, [&](float& field, const char* prompt, float lowest) {
      // A value equal to the bound is kept. Value and deviation are checked separately, so a
      // fitting mean is not asked again because its deviation is too large.
      if (field <= bound) return;
      console.FreeLine("Value too large for the number of weight classes, at most" + FreeReal(bound));
      field = AskRealIn(console, {prompt}, field, lowest, bound);
    });
  }

  const float maxClasses = static_cast<float>(kMaxWeightClasses);
  p.SWDmy = AskRealIn(console, {"Mean of species-weight distribution?"}, p.SWDmy, 1.0f, maxClasses);
  p.SWDStD = AskRealIn(console, {"Standard deviation of species-weight distribution?"}, p.SWDStD, 0.0f, maxClasses);
}

}  // namespace varokin
