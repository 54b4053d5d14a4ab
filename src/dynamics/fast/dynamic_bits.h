// A sequence of bits that grows and shrinks anywhere, with the counts and
// searches the count ladder asks of it: ones before a position, the
// position of the j-th zero or one, the zero before a position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varokin::fast {

class DynamicBits {
 public:
  // n bits, every one set.
  void AssignOnes(size_t n);
  size_t Size() const { return size_; }
  size_t Ones() const { return ones_; }

  bool Test(size_t position) const { return (words_[position / 64] >> (position % 64)) & 1u; }
  void Set(size_t position);    // a zero becomes a one
  void Clear(size_t position);  // a one becomes a zero
  // A new bit at `position`; the bits from there on move up by one.
  void Insert(size_t position, bool bit);
  // Removes the bit at `position`; the bits after it move down by one.
  void Erase(size_t position);

  size_t OnesBefore(size_t position) const;
  size_t ZerosBefore(size_t position) const { return position - OnesBefore(position); }
  size_t SelectZero(size_t j) const;  // position of zero number j, from 0
  size_t SelectOne(size_t j) const;   // position of one number j, from 0
  // The last zero before `position`; there must be one.
  size_t ZeroBefore(size_t position) const;

  // The first invariant that does not hold (one word per 64 bits, no bit
  // set beyond the size, the ones counted), described; nothing when all
  // hold.
  std::optional<std::string> BrokenInvariant() const;

 private:
  std::vector<uint64_t> words_;  // bits at and beyond size_ are 0
  size_t size_ = 0;
  size_t ones_ = 0;
};

}  // namespace varokin::fast
