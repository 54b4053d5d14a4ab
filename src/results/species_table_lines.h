// The species table of the distribution result file: its heading before
// placement and one row per species after it.
#pragma once

#include <string>

#include "base/species_table.h"

namespace varokin {

std::string SpeciesTableHeading();
std::string SpeciesTableRow(const SpeciesRow& row);

}  // namespace varokin
