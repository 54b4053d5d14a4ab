// The weight classes of a generated community: how many species each
// logarithmic weight class holds (class q: weights above 2^(q-1) up to 2^q),
// and the line of these numbers in the distribution result file.
#pragma once

#include "control/run_state.h"

namespace varokin {

// Expected species from which a weight class counts as occupied.
constexpr float kOccupiedClass = 0.5f;

// Adjusts Class, SWDmy and SWDStD to the number of species, fills the
// weight-class table by the species-weight distribution and shifts it so
// that class 1 is the first class with at least half a species. False, after
// the console message, when no class is occupied.
bool FillWeightClasses(RunState& state);

// Entries 1 .. Class of the weight-class table, each rounded, in 6 columns.
void WriteWeightClassLine(RunState& state);

}  // namespace varokin
