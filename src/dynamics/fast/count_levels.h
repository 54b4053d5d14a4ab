// The species rows of a cell by their counts, as bits over the rows: level
// v holds a bit for every row whose count is at least v, so a count that
// changes by one sets or clears a single bit, and the rows of one count v
// are the bits of level v that level v + 1 lacks. Each level counts its bits
// before every stretch of 512 rows, so that the number of rows of a level
// before a row, and the row of the j-th one, take a few words. The levels
// live in memory their owner provides (one block with its other arrays).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "dynamics/fast/bit_count.h"

namespace varokin::fast {

class CountLevels {
 public:
  static constexpr size_t kStretchWords = 8;  // 512 rows

  // Bytes of `levels` levels over `words` words of 64 rows each (a multiple
  // of 8 bytes).
  static size_t Bytes(size_t words, size_t levels);
  // Takes `memory` (Bytes(words, levels) zeroed bytes, 8-byte aligned): every
  // level empty.
  void Place(void* memory, size_t words, size_t levels);

  size_t Levels() const { return levels_; }
  size_t Rows() const { return words_ * 64; }

  uint64_t Word(size_t v, size_t w) const { return bits_[(v - 1) * words_ + w]; }
  bool Test(size_t v, size_t row) const { return (Word(v, row / 64) >> (row % 64)) & 1u; }
  // Row `row` joins or leaves level v (1 .. Levels()).
  void Set(size_t v, size_t row);
  void Clear(size_t v, size_t row);
  // Sets the bit alone; Recount then counts them all.
  void SetBit(size_t v, size_t row) { bits_[(v - 1) * words_ + row / 64] |= uint64_t{1} << (row % 64); }
  void Recount();

  // The rows of level v, those before `row`, and the row of number j (from
  // 0; there are more than j).
  size_t Total(size_t v) const { return counts_[(v - 1) * (stretches_ + 1) + stretches_]; }
  size_t Rank(size_t v, size_t row) const;
  size_t Select(size_t v, size_t j) const;
  // Select(v, j), and the rows of level v + 1 (at most Levels()) before it,
  // in one pass.
  struct Selected {
    size_t row = 0;
    size_t above = 0;
  };
  Selected SelectWithAbove(size_t v, size_t j) const;
  // The last row of level v before `row` (-1 when none), and the first row
  // from `row` on that is not at level v (Rows() when none).
  int64_t LastBefore(size_t v, size_t row) const;
  size_t FirstOutsideFrom(size_t v, size_t row) const;

  // The first invariant that does not hold against `counts` (the counts of
  // the rows), described; nothing when all hold: each level's bits are the
  // rows of at least its count, and its counts of bits are true.
  std::optional<std::string> BrokenInvariant(std::span<const uint16_t> counts) const;

 private:
  uint32_t* CountsOf(size_t v) { return counts_ + (v - 1) * (stretches_ + 1); }
  const uint32_t* CountsOf(size_t v) const { return counts_ + (v - 1) * (stretches_ + 1); }

  uint64_t* bits_ = nullptr;    // level v's words at (v - 1) * words_
  uint32_t* counts_ = nullptr;  // level v's bits before each stretch, then its total
  size_t words_ = 0;
  size_t stretches_ = 0;
  size_t levels_ = 0;
};

}  // namespace varokin::fast
