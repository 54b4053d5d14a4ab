// The weight classes of a generated community: how many species each
// logarithmic weight class holds (class q: weights above 2^(q-1) up to 2^q),
// and the line of these numbers in the distribution result file.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/run_settings.h"
#include "io/console.h"

namespace varokin {

// Expected species from which a weight class counts as occupied.
constexpr float kOccupiedClass = 0.5f;

// The weight classes the species of a generated community spread over:
// Class, SWDmy and SWDStD of the settings, adjusted when Class is 0 or above
// the number of species (SWDmy from the mean weight class, SWDStD its square
// root, Class the number of species, at most 50). The set runs with them
// from its weight classes on.
struct WeightClassShape {
  int32_t Class = 0;
  float SWDmy = 0.0f;
  float SWDStD = 0.0f;
};
WeightClassShape AdjustedWeightClasses(const RunSettings& p);

// Fills the weight-class table by the species-weight distribution over the
// settings' weight classes (as adjusted) and shifts it so that class 1 is the
// first class with at least half a species. False, after the console
// message, when no class is occupied.
bool FillWeightClasses(const RunSettings& p, Console& console, std::array<float, kMaxWeightClasses + 1>& table);

// Entries 1 .. Class (at most 50) of the weight-class table: the expected
// species of each class.
std::span<const float> ExpectedSpeciesPerClass(const RunSettings& settings,
                                               const std::array<float, kMaxWeightClasses + 1>& table);

// The class of a body weight: q with 2^(q-1) < weight <= 2^q; 1 for weights
// up to 2, at most kMaxWeightClasses.
int32_t WeightClassOf(float weight);

}  // namespace varokin
