/*
 * Builds one caption line of fixed text around the given species number.
 */
#include "results/species_data_line.h"

#include "io/field_format.h"

namespace varokin {

std::string SpeciesDataLine(int32_t species) {
  return "Species Data, each row is the sampling of one of the" + X(1) + I(species, 4) + X(1) + "species";
}

}  // namespace varokin
