// The line of the distribution result file that gives the species of each
// weight class.
#pragma once

#include <span>
#include <string>

namespace varokin {

// The expected species of each class, each rounded, in 6 columns.
std::string WeightClassLine(std::span<const float> expectedSpeciesPerClass);

}  // namespace varokin
