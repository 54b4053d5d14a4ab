// RunSettings: the settings a set runs with, made once per set from its
// checked parameters: the parameters with the values derived from them in
// place of the entered ones (a file source's species and weight columns,
// minD as a count for the whole grid, the sample sizes capped per design),
// and beside them MaxIndividuals and the set's number. The stages read it;
// what they change while the set runs is returned by the stage that changes
// it and applied by the pipeline that runs the set.
#pragma once

#include <cstdint>

#include "base/run_parameters.h"

namespace varokin {

struct RunSettings : RunParameters {
  float MaxIndividuals = 0.0f;  // largest number of individuals on the whole grid (derived)
  int32_t ModelNo = 0;          // number of the current parameter set, from 1
};

// The settings of set number setNumber from its checked parameters, in the
// order the derived values are taken: for a file source (sources "m", "o")
// Species becomes FileSpecies and the weight and density columns their
// fixed values; MaxIndividuals (atLeastOneIndividual: raised to 1 when it
// would be 0 or less, as a batch set has it); minD turned from a density per
// cell into a count for the whole grid; maxSa capped for the design and minSa
// at most maxSa.
RunSettings DeriveSettings(const RunParameters& checked, int32_t setNumber, bool atLeastOneIndividual);

// MaxIndividuals of parameters: maxD x Areal^2, without a maximum density
// Areal^2 x 10^6.
float MaxIndividualsOf(const RunParameters& parameters, bool atLeastOneIndividual);

}  // namespace varokin
