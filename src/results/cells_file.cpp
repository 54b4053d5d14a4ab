#include "results/cells_file.h"

#include "io/field_format.h"
#include "results/species_data_line.h"

namespace varokin {

void WriteCountsLine(RunState& state) {
  const CycleCounters& last = state.lastCycle;
  state.files.cells.Line("Births:" + I(last.births, 12) + " Deaths:" + I(last.deaths, 12) +
                         " Immigr.:" + I(last.immigrations, 12) + " Emigr.:" + I(last.sourceBirths, 12));
}

void WriteCellsSpeciesDataLine(RunState& state) { state.files.cells.Line(SpeciesDataLine(state.settings.Species)); }

void WriteCellsSpeciesRow(RunState& state, int32_t s) {
  std::string row = I(static_cast<int64_t>(state.pool.table[s].SpeNo), 7);
  for (int32_t j = 1; j <= state.settings.maxSa; ++j) row += " " + I(state.layout.SampleCount(s, j), 7);
  state.files.cells.Line(row);
}

}  // namespace varokin
