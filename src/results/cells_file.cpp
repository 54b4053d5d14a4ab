/*
 * Formats the labelled event counts of a cycle and the rows of individuals per unit as fixed-width
 * text.
 */
#include "results/cells_file.h"

#include "io/field_format.h"

namespace varokin {

std::string CountsLine(const CycleCounters& last) {
  return "Births:" + I(last.births, 12) + " Deaths:" + I(last.deaths, 12) + " Immigr.:" + I(last.immigrations, 12) +
         " Emigr.:" + I(last.sourceBirths, 12);
}

std::string UnitCountsRow(int64_t speciesNumber, const std::vector<int32_t>& unitCounts) {
  std::string row = I(speciesNumber, 7);
  // Starts at 1 because element 0 is no unit; a list without units leaves the species number
  // alone.
  for (size_t j = 1; j < unitCounts.size(); ++j) row += " " + I(unitCounts[j], 7);
  return row;
}

}  // namespace varokin
