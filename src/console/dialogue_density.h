// The dialogue's questions on a generated community's weights and densities:
// the density-weight distribution, the density fluctuations and the
// species-weight distribution with its number of weight classes.
#pragma once

#include "base/run_parameters.h"
#include "io/console.h"

namespace varokin {

// The density-weight values are bounded by the number of weight classes,
// which is asked after them: a value above that bound is asked again once the
// number is known.
void AskWeightsAndDensities(Console& console, RunParameters& p);

}  // namespace varokin
