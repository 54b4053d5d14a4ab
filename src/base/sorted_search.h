// Binary search in a sorted sequence that decides each halving without a
// branch on the data (a conditional move), so that searches among many
// species do not pay a mispredicted branch per step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varokin {

// The first position whose key is not below `key` (the size when none);
// keyOf gives an item's key, rising along the sequence.
template <class T, class KeyOf>
size_t FirstNotBelow(std::span<const T> items, int32_t key, KeyOf keyOf) {
  if (items.empty()) return 0;
  const T* base = items.data();
  size_t length = items.size();
  while (length > 1) {
    const size_t half = length / 2;
    base = keyOf(base[half]) < key ? base + half : base;
    length -= half;
  }
  return static_cast<size_t>(base - items.data()) + (keyOf(*base) < key ? 1 : 0);
}

inline size_t FirstNotBelow(std::span<const int32_t> items, int32_t key) {
  return FirstNotBelow(items, key, [](int32_t item) { return item; });
}

// The same for keys spread about evenly between the first and the last, as
// the species of a cell are: the search starts where the key would stand if
// they were spread exactly evenly and widens from there, so that it touches
// a few neighbouring items instead of items all over the sequence.
template <class T, class KeyOf>
size_t GuessedFirstNotBelow(std::span<const T> items, int32_t key, KeyOf keyOf) {
  constexpr size_t kShort = 16;
  const size_t size = items.size();
  if (size <= kShort) return FirstNotBelow(items, key, keyOf);
  const int64_t lowest = keyOf(items.front());
  const int64_t highest = keyOf(items.back());
  if (key <= lowest) return 0;
  if (key > highest) return size;
  const auto guess = static_cast<size_t>((key - lowest) * static_cast<int64_t>(size - 1) / (highest - lowest));
  // Widen by doubling steps until the key is bracketed, then halve.
  size_t low = guess;  // keyOf(items[low]) < key once bracketed
  size_t high = guess;
  if (keyOf(items[guess]) < key) {
    for (size_t step = 1; high < size && keyOf(items[high]) < key; step *= 2) {
      low = high;
      high = std::min(size, high + step);
    }
  } else {
    for (size_t step = 1; low > 0 && keyOf(items[low]) >= key; step *= 2) {
      high = low;
      low = low > step ? low - step : 0;
    }
    if (keyOf(items[low]) >= key) return low;  // low is 0
  }
  // keyOf(items[low]) < key <= keyOf(items[high]) (high may be the size).
  return low + 1 + FirstNotBelow(items.subspan(low + 1, high - low - 1), key, keyOf);
}

}  // namespace varokin
