/*
 * Writes a sample state as rows with one column per unit: the species counts if asked for, then
 * the totals and Alpha, all from values already computed.
 */
#include "results/sample_state.h"

#include <string>
#include <vector>

#include "io/field_format.h"
#include "results/cells_file.h"

namespace varokin {

namespace {

std::string ValueRow(std::string_view label, const std::vector<float>& values) {
  std::string row = A(label, 7);
  // Element 0 is not a unit and is skipped, so a vector of size 1 or 0 gives the label alone. The
  // cast drops any fraction.
  for (size_t j = 1; j < values.size(); ++j) row += " " + I(static_cast<int64_t>(values[j]), 7);
  return row;
}

}  // namespace

void WriteSampleStateBlock(ResultFile& file, const SampleState& state, bool withSpeciesRows) {
  if (withSpeciesRows) {
    for (const SpeciesUnitCounts& row : state.species) file.Line(UnitCountsRow(row.speciesNumber, row.unitCounts));
  }
  std::string alphaRow = A("Alpha", 7);
  for (size_t j = 1; j < state.alphaPerUnit.size(); ++j) alphaRow += " " + F(state.alphaPerUnit[j], 7, 2);
  file.Line(ValueRow("S", state.speciesPerUnit));
  file.Line(ValueRow("N", state.individualsPerUnit));
  file.Line(alphaRow);
}

}  // namespace varokin
