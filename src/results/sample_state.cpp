#include "results/sample_state.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "io/field_format.h"
#include "sampling/fisher_alpha.h"
#include "sampling/sample_units.h"

namespace varokin {

namespace {

std::string ValueRow(std::string_view label, const std::vector<float>& values) {
  std::string row = A(label, 7);
  for (size_t j = 1; j < values.size(); ++j) row += " " + I(static_cast<int64_t>(values[j]), 7);
  return row;
}

}  // namespace

void WriteSampleState(RunState& state, SampleStateMode mode) {
  const bool normal = mode == SampleStateMode::Normal;
  ResultFile& file = normal ? state.files.succession : state.files.cells;
  // Without the Succession file (a dialogue set that needs none) the block
  // has nowhere to go.
  if (normal && !file.IsOpen()) return;

  const int32_t units = state.settings.maxSa;
  std::vector<float> S(static_cast<size_t>(std::max(units, 0)) + 1, 0.0f);
  std::vector<float> N(S.size(), 0.0f);
  for (int32_t s = 1; s <= state.settings.Species; ++s) {
    std::string row = I(static_cast<int64_t>(state.pool.table[s].SpeNo), 7);
    AggregateSamples(state, s);
    for (int32_t j = 1; j <= units; ++j) {
      const int64_t count = state.layout.SampleCount(s, j);
      if (count > 0) S[static_cast<size_t>(j)] += 1.0f;
      N[static_cast<size_t>(j)] += static_cast<float>(count);
      if (normal) row += " " + I(count, 7);
    }
    if (normal) file.Line(row);
  }

  std::string alphaRow = A("Alpha", 7);
  for (int32_t j = 1; j <= units; ++j) {
    alphaRow += " " + F(SampleUnitAlpha(S[static_cast<size_t>(j)], N[static_cast<size_t>(j)]), 7, 2);
  }
  file.Line(ValueRow("S", S));
  file.Line(ValueRow("N", N));
  file.Line(alphaRow);
}

}  // namespace varokin
