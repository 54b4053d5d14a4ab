// The estimates made before the first cycle of a run: the size of the
// metacommunity and the work to do, the expected new species per cycle, the
// species number at equilibrium and the run time it implies.
#pragma once

#include <cstdint>

#include "base/run_settings.h"

namespace varokin {

struct EquilibriumEstimates {
  int64_t totalAbundance = 0;       // individuals of the metacommunity
  int64_t individualsToHandle = 0;  // TotalIndividuals x IndFac
  bool withSpeciation = false;      // SpecRate above 0
  float newSpeciesPerCycle = 0.0f;  // TotalIndividuals x Birth x SpecRate
  enum class Kind { expected, exact, maximum } kind = Kind::exact;
  int64_t speciesAtEquilibrium = 0;
  int64_t runtimeSeconds = 0;  // estimated, assuming equilibrium conditions
};

// newSpeciesPerCycle: TotalIndividuals x Birth x SpecRate as the run
// computed it.
EquilibriumEstimates EstimateEquilibrium(const RunSettings& settings, int64_t totalIndividuals,
                                         float newSpeciesPerCycle);

}  // namespace varokin
