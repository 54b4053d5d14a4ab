/*
 * Keeps one bitmap per level in a single block, the bitmaps first and their running counts behind
 * them. Set and Clear change one bit and the counts of the stretches after it, while SetBit leaves
 * the counts stale until Recount rebuilds them. Rank and the two selects start from a stretch's
 * count and then count bits word by word, so they need counts that are up to date.
 */
#include "dynamics/fast/count_levels.h"

#include <bit>

namespace varokin::fast {

size_t CountLevels::Bytes(size_t words, size_t levels) {
  const size_t stretches = (words + kStretchWords - 1) / kStretchWords;
  const size_t counts = levels * (stretches + 1);
  // The 32-bit counts are rounded up to whole 8 bytes: 10 words and 3 levels give 2 stretches and
  // 9 counts, so 240 + 40 = 280 bytes.
  return levels * words * sizeof(uint64_t) + (counts * sizeof(uint32_t) + 7) / 8 * 8;
}

void CountLevels::Place(void* memory, size_t words, size_t levels) {
  words_ = words;
  stretches_ = (words + kStretchWords - 1) / kStretchWords;
  levels_ = levels;
  bits_ = static_cast<uint64_t*>(memory);
  counts_ = reinterpret_cast<uint32_t*>(bits_ + levels * words);
}

void CountLevels::Set(size_t v, size_t row) {
  SetBit(v, row);
  uint32_t* counts = CountsOf(v);
  // A count covers the bits before its stretch, so the row's own stretch keeps its count: row 600
  // lies in stretch 1 and raises the counts from 2 on. The bit must have been clear, or the row is
  // counted twice.
  for (size_t k = row / 64 / kStretchWords + 1; k <= stretches_; ++k) ++counts[k];
}

void CountLevels::Clear(size_t v, size_t row) {
  bits_[(v - 1) * words_ + row / 64] &= ~(uint64_t{1} << (row % 64));
  uint32_t* counts = CountsOf(v);
  for (size_t k = row / 64 / kStretchWords + 1; k <= stretches_; ++k) --counts[k];
}

void CountLevels::Recount() {
  for (size_t v = 1; v <= levels_; ++v) {
    uint32_t* counts = CountsOf(v);
    size_t ones = 0;
    for (size_t w = 0; w < words_; ++w) {
      if (w % kStretchWords == 0) counts[w / kStretchWords] = static_cast<uint32_t>(ones);
      ones += CountOnes(Word(v, w));
    }
    counts[stretches_] = static_cast<uint32_t>(ones);
  }
}

size_t CountLevels::Rank(size_t v, size_t row) const {
  if (row >= Rows()) return Total(v);
  const size_t word = row / 64;
  const size_t stretch = word / kStretchWords;
  size_t ones = CountsOf(v)[stretch];
  const uint64_t* bits = bits_ + (v - 1) * words_;
  for (size_t w = stretch * kStretchWords; w < word; ++w) ones += CountOnes(bits[w]);
  return ones + CountOnes(bits[word] & LowBits(row % 64));
}

size_t CountLevels::Select(size_t v, size_t j) const {
  const uint32_t* counts = CountsOf(v);
  // Stops at the last stretch with at most j ones before it. The total is not compared, so a j not
  // below Total(v) would run past the level.
  size_t stretch = 0;
  while (stretch + 1 < stretches_ && counts[stretch + 1] <= j) ++stretch;
  j -= counts[stretch];
  const uint64_t* bits = bits_ + (v - 1) * words_;
  for (size_t w = stretch * kStretchWords;; ++w) {
    const size_t here = CountOnes(bits[w]);
    if (j < here) return w * 64 + SelectInWord(bits[w], j);
    j -= here;
  }
}

CountLevels::Selected CountLevels::SelectWithAbove(size_t v, size_t j) const {
  const uint32_t* counts = CountsOf(v);
  size_t stretch = 0;
  while (stretch + 1 < stretches_ && counts[stretch + 1] <= j) ++stretch;
  j -= counts[stretch];
  const uint64_t* bits = bits_ + (v - 1) * words_;
  const uint64_t* above = bits + words_;
  // Reads level v + 1 at the same stretch, so v must be below Levels().
  size_t ones = CountsOf(v + 1)[stretch];
  for (size_t w = stretch * kStretchWords;; ++w) {
    const size_t here = CountOnes(bits[w]);
    if (j < here) {
      const size_t bit = SelectInWord(bits[w], j);
      return Selected{w * 64 + bit, ones + CountOnes(above[w] & LowBits(bit))};
    }
    j -= here;
    ones += CountOnes(above[w]);
  }
}

int64_t CountLevels::LastBefore(size_t v, size_t row) const {
  const uint64_t* bits = bits_ + (v - 1) * words_;
  size_t word = row / 64;
  uint64_t below = 0;
  // A row past the end starts behind the last word with nothing found, and the loop steps back
  // into the level before it reads.
  if (word >= words_) {
    word = words_;
  } else {
    below = bits[word] & LowBits(row % 64);
  }
  while (below == 0) {
    if (word == 0) return -1;
    below = bits[--word];
  }
  return static_cast<int64_t>(word * 64 + 63 - static_cast<size_t>(std::countl_zero(below)));
}

size_t CountLevels::FirstOutsideFrom(size_t v, size_t row) const {
  const uint64_t* bits = bits_ + (v - 1) * words_;
  size_t word = row / 64;
  if (word >= words_) return row;
  // Rows before `row` in its word are masked off, so they cannot be returned.
  uint64_t outside = ~bits[word] & ~LowBits(row % 64);
  while (outside == 0) {
    if (++word == words_) return Rows();
    outside = ~bits[word];
  }
  return word * 64 + static_cast<size_t>(std::countr_zero(outside));
}

}  // namespace varokin::fast
