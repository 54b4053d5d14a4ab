/*
 * Builds the heading and the rows of a species table with matching column widths.
 */
#include "results/species_table_lines.h"

#include "io/field_format.h"

namespace varokin {

std::string SpeciesTableHeading() {
  return A("SpeNo", 5) + X(1) + A("Weight", 15) + X(1) + A("OrigInd", 15) + X(1) + A("AssInd", 15) + X(1) +
         A("Density boundary", 16) + X(1) + A("Genus", 5) + X(1) + A("Family", 6);
}

std::string SpeciesTableRow(const SpeciesRow& row) {
  // The gap of 2 before the 15 wide density boundary matches the heading's 1 and 16.
  return ITrunc(row.SpeNo, 5) + X(1) + F(row.Weight, 15, 2) + X(1) + ITrunc(row.OrigInd, 15) + X(1) +
         ITrunc(row.AssInd, 15) + X(2) + ITrunc(row.DensityBoundary, 15) + X(1) + ITrunc(row.Genus, 5) + X(1) +
         ITrunc(row.Family, 6);
}

}  // namespace varokin
