#include "sampling/sample_size_analysis.h"

#include <cmath>

#include "io/text_field.h"
#include "sampling/analysis_lines.h"
#include "sampling/area_fits.h"
#include "sampling/random_unit_order.h"
#include "sampling/single_precision.h"
#include "sampling/unit_area.h"

namespace varokin {

namespace {

// Arrays indexed from 1; frequencies keep an entry 2 even when maxSa is 1.
struct SizeTables {
  explicit SizeTables(int32_t maxSa)
      : frequencies(static_cast<size_t>(maxSa) + 2, 0),
        endemics(static_cast<size_t>(maxSa) + 1, 0),
        orderCounts(static_cast<size_t>(maxSa) + 1, 0.0f),
        curve(static_cast<size_t>(maxSa) + 1, 0.0f) {}
  std::vector<int32_t> frequencies;  // species in exactly k of the n units
  std::vector<int32_t> endemics;     // per unit
  std::vector<float> orderCounts;    // species first met in unit i, one order
  std::vector<float> curve;          // summed over the orders, then the block's curve
  float bootstrapSummand = 0.0f;
};

// Frequencies of occurrence and the bootstrap summand over units 1 .. n.
void CountOccurrences(const RunState& state, int32_t n, SizeTables& t) {
  for (int32_t j = 1; j <= state.settings.Species; ++j) {
    int32_t q = 0;
    for (int32_t i = 1; i <= n; ++i) {
      if (state.layout.SampleCount(j, i) != 0) ++q;
    }
    if (q == 0) continue;
    const float p = static_cast<float>(q) / static_cast<float>(n);
    t.bootstrapSummand = t.bootstrapSummand + Power(1.0f - p, n);
    ++t.frequencies[static_cast<size_t>(q)];
  }
}

// Counts, for the current order of the units, the species first met in each
// unit, and adds them to the sums over the orders.
void CountFirstMet(const RunState& state, int32_t n, SizeTables& t) {
  std::fill(t.orderCounts.begin(), t.orderCounts.end(), 0.0f);
  for (int32_t j = 1; j <= state.settings.Species; ++j) {
    for (int32_t i = 1; i <= n; ++i) {
      if (state.layout.SampleCount(j, i) != 0) {
        t.orderCounts[static_cast<size_t>(i)] = t.orderCounts[static_cast<size_t>(i)] + 1.0f;
        break;
      }
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i)] + t.orderCounts[static_cast<size_t>(i)];
  }
}

// "seq", "ind", "oct": the species of each unit, and for "ind" and "oct" the
// endemics: species met in exactly one of the units 1 .. n - 1, and the
// species of unit n.
void CountUnitSpecies(const RunState& state, int32_t n, SizeTables& t) {
  for (int32_t i = 1; i <= n; ++i) {
    int32_t species = 0;
    for (int32_t j = 1; j <= state.settings.Species; ++j) {
      if (state.layout.SampleCount(j, i) != 0) ++species;
    }
    t.curve[static_cast<size_t>(i)] = static_cast<float>(species);
  }
  if (!(Is(state.settings.Method, "ind") || Is(state.settings.Method, "oct"))) return;
  for (int32_t j = 1; j <= state.settings.Species; ++j) {
    int32_t units = 0;
    int32_t unit = 0;
    for (int32_t i = 1; i <= n - 1; ++i) {
      if (state.layout.SampleCount(j, i) != 0) {
        ++units;
        unit = i;
      }
    }
    if (units == 1) ++t.endemics[static_cast<size_t>(unit)];
  }
  t.endemics[static_cast<size_t>(n)] = static_cast<int32_t>(std::round(t.curve[static_cast<size_t>(n)]));
}

void AnalyseSampleSize(RunState& state, int32_t n, int32_t assemblageRichness) {
  const RunSettings& settings = state.settings;
  const bool singleCells = SingleCellUnits(settings);
  SizeTables t(settings.maxSa);
  ResultFile& analysis = state.files.analysis;

  CountOccurrences(state, n, t);
  analysis.Line(CountsRow(t.frequencies, n));

  for (int32_t order = 1; order <= kRandomOrders; ++order) {
    if (singleCells) ShuffleSampleUnits(state, n);
    CountFirstMet(state, n, t);
  }
  const float orders = static_cast<float>(kRandomOrders);
  for (int32_t i = 1; i <= n; ++i) t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i)] / orders;
  analysis.Line(MeansRow(t.curve, n));

  if (singleCells) {
    // The mean species accumulation curve.
    for (int32_t i = 2; i <= n; ++i) {
      t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i - 1)] + t.curve[static_cast<size_t>(i)];
    }
  } else {
    CountUnitSpecies(state, n, t);
  }
  analysis.Line(CountsRow(t.endemics, n));
  analysis.Line(MeansRow(t.curve, n));

  SampleSizeSummary summary;
  summary.assemblageRichness = assemblageRichness;
  summary.speciesPerUnitArea = t.curve[1];
  summary.speciesSampled = static_cast<int32_t>(std::round(t.curve[static_cast<size_t>(n)]));
  summary.relativeDensity = t.curve[1] / static_cast<float>(assemblageRichness);
  summary.bootstrapSummand = t.bootstrapSummand;
  summary.samples = n;
  summary.singletons = t.frequencies[1];
  summary.doubletons = t.frequencies[2];
  analysis.Line(SummaryRow(summary));

  analysis.Line(FitsRow(AreaFits(settings, n, t.curve, t.endemics)));
}

}  // namespace

std::vector<int32_t> SampleSizes(const RunSettings& settings) {
  std::vector<int32_t> sizes;
  // 64 bits: a step entered before maxSa was capped may be near the 32-bit limit.
  const int64_t last = settings.maxSa;
  const int64_t step = settings.StepSa;
  for (int64_t n = settings.minSa; n <= last;) {
    sizes.push_back(static_cast<int32_t>(n));
    n = (n < last && n + step >= last) ? last : n + step;
  }
  return sizes;
}

void AnalyseSampleSizes(RunState& state, int32_t assemblageRichness) {
  for (int32_t n : SampleSizes(state.settings)) AnalyseSampleSize(state, n, assemblageRichness);
}

}  // namespace varokin
