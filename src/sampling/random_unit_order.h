// The random order of the single-cell sample units: maxSa random exchanges
// among the first n - 1 units per order, carried over to the next random
// order and the next sample size. The order is kept as a permutation of the
// unit numbers and applied to the sample counts once, at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "base/random_stream.h"
#include "base/sample_layout.h"

namespace varokin {

class UnitOrder {
 public:
  // Units 1 .. units in their own order.
  explicit UnitOrder(int32_t units);
  // The unit at place i (1 ..).
  int32_t UnitAt(int32_t i) const { return units_[static_cast<size_t>(i)]; }
  // One random order: maxSa exchanges of two places drawn among 1 .. n - 1.
  void Shuffle(RandomStream& random, int32_t maxSa, int32_t n);
  // Puts the sample counts of species 1 .. Species in this order: unit i
  // gets the counts of the unit at place i.
  void ApplyTo(SampleLayout& layout, int32_t species) const;

 private:
  std::vector<int32_t> units_;  // index 1 ..
};

}  // namespace varokin
