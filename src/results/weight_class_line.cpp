/*
 * Joins the rounded class values in span order with no separator, so an empty span gives an empty
 * line.
 */
#include "results/weight_class_line.h"

#include <cmath>

#include "io/field_format.h"

namespace varokin {

std::string WeightClassLine(std::span<const float> expectedSpeciesPerClass) {
  std::string line;
  for (float species : expectedSpeciesPerClass) line += ITrunc(std::round(species), 6);
  return line;
}

}  // namespace varokin
