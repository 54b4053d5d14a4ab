// "Species Data, each row is the sampling of one of the ... species": the
// line before the species rows of the Succession and Cells files.
#pragma once

#include <cstdint>
#include <string>

namespace varokin {

std::string SpeciesDataLine(int32_t species);

}  // namespace varokin
