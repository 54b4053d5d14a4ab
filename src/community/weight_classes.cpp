/*
 * Works out how many species of a generated community fall in each logarithmic weight class, and
 * finds the class of a given weight. AdjustedWeightClasses yields the class count, mean and
 * deviation, which the settings must already hold when FillWeightClasses builds, scales and shifts
 * the table. ExpectedSpeciesPerClass then gives a view into that table without copying, so the
 * table must outlive the view.
 */
#include "community/weight_classes.h"

#include <algorithm>
#include <cmath>

#include "community/gaussian_factor.h"

namespace varokin {

namespace {

// Mean and deviation of the species-weight distribution for a mean of
// `mean` classes, when Class is 0 or above the number of species.
void AdjustClasses(WeightClassShape& classes, float mean, int32_t species) {
  classes.SWDmy = std::min(50.0f, mean);
  if (classes.SWDmy < 1.0f) classes.SWDmy = 1.0f;
  classes.SWDStD = static_cast<float>(std::sqrt(static_cast<double>(classes.SWDmy)));
  classes.Class = std::min(kMaxWeightClasses, species);
}

}  // namespace

WeightClassShape AdjustedWeightClasses(const RunSettings& p) {
  WeightClassShape classes{p.Class, p.SWDmy, p.SWDStD};
  const float species = static_cast<float>(p.Species);
  // Example: Class 20, mean 10 and 8 species give mean 10 x 8 / 20 = 4, deviation 2 and Class 8.
  if (classes.Class > p.Species) {
    AdjustClasses(classes, classes.SWDmy * species / static_cast<float>(classes.Class), p.Species);
  }
  // With 200 species the mean of 100 is cut to 50, the deviation is about 7.07 and Class is 50.
  if (classes.Class == 0) AdjustClasses(classes, species / 2.0f, p.Species);
  return classes;
}

bool FillWeightClasses(const RunSettings& p, Console& console, std::array<float, kMaxWeightClasses + 1>& table) {
  const float species = static_cast<float>(p.Species);
  table.fill(0.0f);
  const float root = RootOfTwoPi();
  // Class indexes the table here, so it must not exceed kMaxWeightClasses.
  for (int32_t q = 1; q <= p.Class; ++q) {
    const float fq = static_cast<float>(q);
    if (p.SWD == SpeciesWeightShape::logn) {
      const float lnq = static_cast<float>(std::log(static_cast<double>(fq)));
      table[static_cast<size_t>(q)] = GaussianFactor(lnq, p.SWDmy, p.SWDStD) / (root * fq);
    } else {
      table[static_cast<size_t>(q)] = GaussianFactor(fq, p.SWDmy, p.SWDStD) / root;
    }
  }
  float sum = 0.0f;
  for (int32_t q = 1; q <= p.Class; ++q) sum += table[static_cast<size_t>(q)];
  // Dividing by the sum makes the entries add up to Species, apart from rounding.
  for (int32_t q = 1; q <= p.Class; ++q) table[static_cast<size_t>(q)] = species * table[static_cast<size_t>(q)] / sum;

  // The negated comparison also passes over NaN, which 0 / 0 leaves when all the densities are
  // zero.
  int32_t first = 1;
  while (first <= kMaxWeightClasses && !(table[static_cast<size_t>(first)] >= kOccupiedClass)) ++first;
  if (first > kMaxWeightClasses) {
    console.FreeLine("Error while assigning the weight-classes");
    return false;
  }
  // Class 1 becomes the first occupied class; the last first - 1 entries
  // keep their values.
  for (int32_t i = 1; i <= kMaxWeightClasses + 1 - first; ++i) {
    // Ascending order matters: each entry is read before it is overwritten. With first = 3, entry
    // 3 moves to 1 and entry 50 to 48.
    table[static_cast<size_t>(i)] = table[static_cast<size_t>(i + first - 1)];
  }
  return true;
}

std::span<const float> ExpectedSpeciesPerClass(const RunSettings& settings,
                                               const std::array<float, kMaxWeightClasses + 1>& table) {
  // A negative Class must become 0 before the conversion to size_t, where it would turn into a
  // huge length.
  const int32_t classes = std::min(settings.Class, kMaxWeightClasses);
  return std::span<const float>(table).subspan(1, static_cast<size_t>(std::max(classes, 0)));
}

// Weight 5 is above 2 and 4 but not above 8, so its class is 3.
int32_t WeightClassOf(float weight) {
  int32_t q = 1;
  while (q<kMaxWeightClasses&& static_cast<double>(weight)> std::ldexp(1.0, q)) ++q;
  return q;
}

}  // namespace varokin
