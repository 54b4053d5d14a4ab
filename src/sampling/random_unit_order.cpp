/*
 * Shuffles a permutation of unit numbers and later rearranges the sample counts by it. Each
 * shuffle continues from the order the previous one left. Applying the order does not reset it, so
 * a second call would permute the counts again.
 */
#include "sampling/random_unit_order.h"

#include <numeric>
#include <utility>

namespace varokin {

namespace {

// A place among 1 .. n - 1 (always 1 for n <= 2).
int32_t DrawPlace(RandomStream& random, int32_t n) {
  // With n = 5 a draw of 0.5 gives 4 x 0.5 = 2, hence place 3.
  return static_cast<int32_t>(static_cast<float>(n - 1) * random.Uniform()) + 1;
}

}  // namespace

UnitOrder::UnitOrder(int32_t units) : units_(static_cast<size_t>(units) + 1) {
  std::iota(units_.begin(), units_.end(), 0);
}

void UnitOrder::Shuffle(RandomStream& random, int32_t maxSa, int32_t n) {
  for (int32_t swap = 1; swap <= maxSa; ++swap) {
    const int32_t a = DrawPlace(random, n);
    const int32_t b = DrawPlace(random, n);
    // Two equal places change nothing but still use up one exchange.
    std::swap(units_[static_cast<size_t>(a)], units_[static_cast<size_t>(b)]);
  }
}

void UnitOrder::ApplyTo(SampleLayout& layout, int32_t species) const {
  const auto units = static_cast<int32_t>(units_.size()) - 1;
  std::vector<int32_t> row(units_.size());
  for (int32_t s = 1; s <= species; ++s) {
    // The row is gathered in full first, since writing in place would overwrite counts that later
    // units still need.
    for (int32_t i = 1; i <= units; ++i) row[static_cast<size_t>(i)] = layout.SampleCount(s, UnitAt(i));
    for (int32_t i = 1; i <= units; ++i) layout.SampleCount(s, i) = row[static_cast<size_t>(i)];
  }
}

}  // namespace varokin
