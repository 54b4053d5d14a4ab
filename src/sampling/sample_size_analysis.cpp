#include "sampling/sample_size_analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/single_precision.h"
#include "sampling/area_fits.h"
#include "sampling/random_unit_order.h"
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

// The species found in each sample unit (counts other than 0), in species
// order, so that a random order of the units costs a pass over the species
// found rather than over every species row of every unit.
struct UnitSpecies {
  UnitSpecies(const RunSettings& settings, const SampleLayout& layout)
      : species(static_cast<size_t>(settings.maxSa) + 1) {
    for (int32_t j = 1; j <= settings.Species; ++j) {
      for (int32_t unit = 1; unit <= settings.maxSa; ++unit) {
        if (layout.SampleCount(j, unit) != 0) species[static_cast<size_t>(unit)].push_back(j);
      }
    }
  }
  const std::vector<int32_t>& Of(int32_t unit) const { return species[static_cast<size_t>(unit)]; }
  std::vector<std::vector<int32_t>> species;  // index 1 ..
};

// Per species row: in how many units it was found, the last of them, and
// the last random order in which it was met.
struct SpeciesMarks {
  explicit SpeciesMarks(int32_t species)
      : units(static_cast<size_t>(species) + 1),
        lastUnit(static_cast<size_t>(species) + 1),
        metInOrder(static_cast<size_t>(species) + 1, 0) {}
  std::vector<int32_t> units;
  std::vector<int32_t> lastUnit;
  std::vector<int32_t> metInOrder;
  int32_t order = 0;
};

// In how many of the places 1 .. n (up to `last`) each species was found,
// and the place where it was found last.
void CountUnits(const UnitSpecies& found, const UnitOrder& order, int32_t last, SpeciesMarks& marks) {
  std::fill(marks.units.begin(), marks.units.end(), 0);
  for (int32_t i = 1; i <= last; ++i) {
    for (int32_t j : found.Of(order.UnitAt(i))) {
      ++marks.units[static_cast<size_t>(j)];
      marks.lastUnit[static_cast<size_t>(j)] = i;
    }
  }
}

// Frequencies of occurrence and the bootstrap summand over units 1 .. n.
void CountOccurrences(const RunSettings& settings, const UnitSpecies& found, const UnitOrder& order, int32_t n,
                      SpeciesMarks& marks, SizeTables& t) {
  CountUnits(found, order, n, marks);
  for (int32_t j = 1; j <= settings.Species; ++j) {
    const int32_t q = marks.units[static_cast<size_t>(j)];
    if (q == 0) continue;
    const float p = static_cast<float>(q) / static_cast<float>(n);
    t.bootstrapSummand = t.bootstrapSummand + Power(1.0f - p, n);
    ++t.frequencies[static_cast<size_t>(q)];
  }
}

// Counts, for the current order of the units, the species first met in each
// unit, and adds them to the sums over the orders.
void CountFirstMet(const UnitSpecies& found, const UnitOrder& order, int32_t n, SpeciesMarks& marks, SizeTables& t) {
  std::fill(t.orderCounts.begin(), t.orderCounts.end(), 0.0f);
  const int32_t current = ++marks.order;
  for (int32_t i = 1; i <= n; ++i) {
    for (int32_t j : found.Of(order.UnitAt(i))) {
      int32_t& met = marks.metInOrder[static_cast<size_t>(j)];
      if (met == current) continue;
      met = current;
      t.orderCounts[static_cast<size_t>(i)] = t.orderCounts[static_cast<size_t>(i)] + 1.0f;
    }
  }
  for (int32_t i = 1; i <= n; ++i) {
    t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i)] + t.orderCounts[static_cast<size_t>(i)];
  }
}

// "seq", "ind", "oct": the species of each unit, and for "ind" and "oct" the
// endemics: species met in exactly one of the units 1 .. n - 1, and the
// species of unit n.
void CountUnitSpecies(const RunSettings& settings, const UnitSpecies& found, const UnitOrder& order, int32_t n,
                      SpeciesMarks& marks, SizeTables& t) {
  for (int32_t i = 1; i <= n; ++i) {
    t.curve[static_cast<size_t>(i)] = static_cast<float>(found.Of(order.UnitAt(i)).size());
  }
  if (!(settings.Method == SampleDesign::ind || settings.Method == SampleDesign::oct)) return;
  CountUnits(found, order, n - 1, marks);
  for (int32_t j = 1; j <= settings.Species; ++j) {
    if (marks.units[static_cast<size_t>(j)] == 1)
      ++t.endemics[static_cast<size_t>(marks.lastUnit[static_cast<size_t>(j)])];
  }
  t.endemics[static_cast<size_t>(n)] = static_cast<int32_t>(std::round(t.curve[static_cast<size_t>(n)]));
}

SampleSizeCurves AnalyseSampleSize(const RunSettings& settings, RandomStream& random, const UnitSpecies& found,
                                   UnitOrder& order, SpeciesMarks& marks, int32_t n, int32_t assemblageRichness) {
  const bool singleCells = SingleCellUnits(settings);
  SizeTables t(settings.maxSa);

  CountOccurrences(settings, found, order, n, marks, t);
  for (int32_t k = 1; k <= kRandomOrders; ++k) {
    if (singleCells) order.Shuffle(random, settings.maxSa, n);
    CountFirstMet(found, order, n, marks, t);
  }
  const float orders = static_cast<float>(kRandomOrders);
  for (int32_t i = 1; i <= n; ++i) t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i)] / orders;
  SampleSizeCurves curves;
  curves.samples = n;
  curves.newSpeciesPerUnit = t.curve;

  if (singleCells) {
    // The mean species accumulation curve.
    for (int32_t i = 2; i <= n; ++i) {
      t.curve[static_cast<size_t>(i)] = t.curve[static_cast<size_t>(i - 1)] + t.curve[static_cast<size_t>(i)];
    }
  } else {
    CountUnitSpecies(settings, found, order, n, marks, t);
  }

  SampleSizeSummary& summary = curves.summary;
  summary.assemblageRichness = assemblageRichness;
  summary.speciesPerUnitArea = t.curve[1];
  summary.speciesSampled = static_cast<int32_t>(std::round(t.curve[static_cast<size_t>(n)]));
  summary.relativeDensity = t.curve[1] / static_cast<float>(assemblageRichness);
  summary.bootstrapSummand = t.bootstrapSummand;
  summary.samples = n;
  summary.singletons = t.frequencies[1];
  summary.doubletons = t.frequencies[2];
  curves.fits = AreaFits(settings, n, t.curve, t.endemics);
  curves.speciesByUnitsOccupied = std::move(t.frequencies);
  curves.endemicsPerUnit = std::move(t.endemics);
  curves.speciesCurve = std::move(t.curve);
  return curves;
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

void AnalyseSampleSizes(const RunSettings& settings, RandomStream& random, SampleLayout& layout,
                        int32_t assemblageRichness, const std::function<void(const SampleSizeCurves&)>& record) {
  const UnitSpecies found(settings, layout);
  UnitOrder order(settings.maxSa);
  SpeciesMarks marks(settings.Species);
  for (int32_t n : SampleSizes(settings)) {
    record(AnalyseSampleSize(settings, random, found, order, marks, n, assemblageRichness));
  }
  order.ApplyTo(layout, settings.Species);
}

}  // namespace varokin
