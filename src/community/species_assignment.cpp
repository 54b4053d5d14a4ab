#include "community/species_assignment.h"

#include <algorithm>
#include <cmath>

#include "base/counts.h"
#include "community/density_weight.h"
#include "community/weight_classes.h"

namespace varokin {

namespace {

constexpr float kFluctuationCap = 1.1f;  // largest factor on the logarithmic scale

float PowerOfTwo(float e) { return static_cast<float>(std::pow(2.0, static_cast<double>(e))); }

// The walk through the weight classes: the current weight w, the class
// exponent e and the class q.
struct WeightWalk {
  float w = 1.0f;
  float e = 1.0f;
  int32_t q = 1;
};

// What the density rules give one input species.
struct Draft {
  float w = 0.0f;
  double n = 0.0;  // the count; may pass 32 bits
  float b = 0.0f;  // the expected number before fluctuation
};

// Source "g": the species' weight, fluctuation and count. False for an
// unknown density-weight keyword.
bool DraftGenerated(const RunSettings& p, RandomStream& random, Console& console, const SpeciesPool& pool,
                    WeightWalk& walk, Draft& draft, double f, double u) {
  const auto& classes = pool.WeightClassTable;
  // A class counter past the last class meets an empty class.
  const float entry = walk.q <= kMaxWeightClasses ? classes[static_cast<size_t>(walk.q)] : 0.0f;
  draft.w = walk.w;
  draft.n = 0.0;
  if (!(entry >= kOccupiedClass)) return true;  // keeps w, no individuals, the previous b

  // The species of a class get weights spaced evenly up to its upper limit.
  const float upper = PowerOfTwo(walk.e);
  walk.w = walk.w + (upper - PowerOfTwo(walk.e - 1.0f)) / std::round(entry);
  if (upper <= walk.w) {
    walk.w = upper;
    walk.e += 1.0f;
    walk.q += 1;
  }
  draft.w = walk.w;

  if (p.FlucStD != 0.0f) {
    do {
      f = random.Gauss() * static_cast<double>(p.FlucStD) + static_cast<double>(p.Flucmy);
    } while (!(f >= 0.0 && (f <= static_cast<double>(kFluctuationCap) || u > static_cast<double>(p.Dfluc))));
  }
  const std::optional<float> d = ExpectedNumber(p, draft.w);
  if (!d) {
    console.FreeLine("Error with the DWD-function");
    return false;
  }
  if (p.DWD == DensityWeightShape::linear && p.DWDStD == 0.0f) f = 1.0;
  draft.b = *d;
  draft.n = FluctuatedCount(p, *d, f, u);
  return true;
}

// Sources "m" and "o": the count from the rank-order table, scaled to
// MaxIndividuals when maxD is positive. False when the species is dropped.
// The scale is taken from the first species kept, the most abundant one:
// when the first input species is dropped, the next one sets it, never a
// scale left from another set's distribution.
bool DraftFromFile(const RunSettings& p, SpeciesPool& pool, int32_t i, bool firstKept, Draft& draft) {
  const RankOrderEntry& rank = pool.RankOrderTable[static_cast<size_t>(i)];
  draft.w = 0.0f;
  const float x = rank.abundance;
  if (x <= 0.0f) return false;
  if (firstKept) pool.FileScale = p.MaxIndividuals / x;
  draft.n = 0.0;
  if (p.maxD > 0.0f) draft.n = std::round(pool.FileScale * x);
  if (p.maxD == 0.0f) draft.n = std::round(x);
  draft.b = static_cast<float>(draft.n);
  if (p.BodyWeight == YesNo::yes) draft.w = rank.weight;
  return true;
}

// Genus or family number of a new row: trunc(Species x (u x factor)) + 1.
int32_t GroupNumber(int32_t species, RandomStream& random, float factor) {
  const float share = random.Uniform() * factor;
  return static_cast<int32_t>(static_cast<float>(species) * share) + 1;
}

}  // namespace

bool AssignSpecies(const RunSettings& p, RandomStream& random, Console& console, SpeciesPool& pool) {
  const bool generated = !FileSource(p);

  pool.table.Clear();
  pool.RowsAssigned = 0;
  pool.MinTarget = p.MaxIndividuals;
  pool.Biomass = 0.0f;
  pool.SampleBiomass = 0.0f;
  if (generated) pool.TotalIndividuals = 0;

  WeightWalk walk;
  Draft draft;  // b carries over to a species of an empty class
  int32_t k = 0;
  for (int32_t i = 1; i <= p.Species; ++i) {
    const double f = random.Uniform();
    const double u = random.Uniform();
    random.Uniform();  // belongs to the sequence, not used
    if (generated) {
      if (!DraftGenerated(p, random, console, pool, walk, draft, f, u)) return false;
    } else if (!DraftFromFile(p, pool, i, k == 0, draft)) {
      continue;
    }

    k += 1;
    pool.RowsAssigned = k;
    SpeciesRow& row = pool.table[k];
    row.SpeNo = static_cast<float>(k);
    const int32_t genus = GroupNumber(p.Species, random, kGenusFactor);
    row.Genus = static_cast<float>(genus);
    pool.MaxGenus = std::max(pool.MaxGenus, genus);
    const int32_t family = GroupNumber(p.Species, random, kFamilyFactor);
    row.Family = static_cast<float>(family);
    pool.MaxFamily = std::max(pool.MaxFamily, family);

    // The target: the count, or without fluctuation the expectation itself.
    float t = p.Dfluc >= 0.0f ? static_cast<float>(draft.n) : draft.b;
    if (p.maxD <= 0.0f && 0.0f < t && t < pool.MinTarget) pool.MinTarget = t;
    if (p.maxD > 0.0f && static_cast<float>(draft.n) < p.minD) {
      if (k < p.Species) continue;  // the row keeps only its number, genus and family
      if (k > 1) {
        // The last row below the minimum takes over the row before it.
        const SpeciesRow& previous = pool.table[k - 1];
        draft.w = previous.Weight;
        draft.n = std::trunc(static_cast<double>(previous.OrigInd));
        draft.b = previous.DensityBoundary;
        t = p.Dfluc >= 0.0f ? static_cast<float>(draft.n) : draft.b;
      }
      // The only species of the set keeps its own values: there is no row to take over.
    }
    row.Weight = draft.w;
    row.OrigInd = t;
    row.DensityBoundary = draft.b;
    if (generated) pool.TotalIndividuals = AddCounts(pool.TotalIndividuals, TruncatedCount(t));
  }
  return true;
}

}  // namespace varokin
