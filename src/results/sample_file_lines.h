// The species heading and rows of the Sample file.
#pragma once

#include <string>

#include "sampling/species_sample_stats.h"

namespace varokin {

std::string SampleSpeciesHeading();
// The 135-character row of one sampled species.
std::string SampleSpeciesRow(const SampledSpecies& species);

}  // namespace varokin
