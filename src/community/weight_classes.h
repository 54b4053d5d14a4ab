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

// Adjusts Class, SWDmy and SWDStD to the number of species, fills the
// weight-class table by the species-weight distribution and shifts it so
// that class 1 is the first class with at least half a species. False, after
// the console message, when no class is occupied.
bool FillWeightClasses(RunSettings& p, Console& console, std::array<float, kMaxWeightClasses + 1>& table);

// Entries 1 .. Class (at most 50) of the weight-class table: the expected
// species of each class.
std::span<const float> ExpectedSpeciesPerClass(const RunSettings& settings,
                                               const std::array<float, kMaxWeightClasses + 1>& table);

// The class of a body weight: q with 2^(q-1) < weight <= 2^q; 1 for weights
// up to 2, at most kMaxWeightClasses.
int32_t WeightClassOf(float weight);

}  // namespace varokin
