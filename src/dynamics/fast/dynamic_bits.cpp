/*
 * Packs a bit sequence into 64-bit words and keeps its size and number of ones beside it. Insert
 * and Erase shift the bits after a position across the words, adding or dropping the last word as
 * the size crosses a multiple of 64. The bits of the last word beyond the size stay 0, so counting
 * ones needs no mask but looking for zeros does.
 */
#include "dynamics/fast/dynamic_bits.h"

#include <bit>

#include "dynamics/fast/bit_count.h"

namespace varokin::fast {

namespace {

size_t OnesBeforeIn(const uint64_t* words, size_t position) {
  size_t ones = 0;
  const size_t whole = position / 64;
  for (size_t k = 0; k < whole; ++k) ones += CountOnes(words[k]);
  // At a multiple of 64 the position may be the size itself, with no word there to read.
  if (position % 64 != 0) ones += CountOnes(words[whole] & LowBits(position % 64));
  return ones;
}

}  // namespace

void DynamicBits::AssignOnes(size_t n) {
  words_.assign((n + 63) / 64, ~uint64_t{0});
  if (n % 64 != 0) words_.back() = LowBits(n % 64);
  size_ = ones_ = n;
}

// The bit must be 0 before, since ones_ rises without a test; Clear likewise needs a 1.
void DynamicBits::Set(size_t position) {
  words_[position / 64] |= uint64_t{1} << (position % 64);
  ++ones_;
}

void DynamicBits::Clear(size_t position) {
  words_[position / 64] &= ~(uint64_t{1} << (position % 64));
  --ones_;
}

void DynamicBits::Insert(size_t position, bool bit) {
  // A full last word needs a new one first, to take the bit carried out of it or a bit appended at
  // the end.
  if (size_ % 64 == 0) words_.push_back(0);
  const size_t first = position / 64;
  const uint64_t low = LowBits(position % 64);
  uint64_t carry = words_[first] >> 63;
  words_[first] = (words_[first] & low) | ((words_[first] & ~low) << 1) | (uint64_t{bit} << (position % 64));
  for (size_t k = first + 1; k < words_.size(); ++k) {
    const uint64_t next = words_[k] >> 63;
    words_[k] = (words_[k] << 1) | carry;
    carry = next;
  }
  ++size_;
  ones_ += bit ? 1 : 0;
}

void DynamicBits::Erase(size_t position) {
  ones_ -= Test(position) ? 1 : 0;
  const size_t first = position / 64;
  const uint64_t low = LowBits(position % 64);
  const size_t last = words_.size() - 1;
  for (size_t k = first; k <= last; ++k) {
    // The next word is still unshifted here, because the loop runs upward.
    const uint64_t incoming = k < last ? (words_[k + 1] & 1u) << 63 : 0;
    if (k == first) {
      words_[k] = (words_[k] & low) | ((words_[k] >> 1) & ~low) | incoming;
    } else {
      words_[k] = (words_[k] >> 1) | incoming;
    }
  }
  --size_;
  if (size_ % 64 == 0) words_.pop_back();
}

size_t DynamicBits::OnesBefore(size_t position) const { return OnesBeforeIn(words_.data(), position); }

// Zero number j of the bits (there are more than j).
size_t DynamicBits::SelectZero(size_t j) const {
  const size_t last = (size_ - 1) / 64;
  for (size_t k = 0;; ++k) {
    // Without the mask, the unused bits of the last word would pass for zeros: of 70 bits, only 6
    // count in word 1.
    const uint64_t valid = k < last || size_ % 64 == 0 ? ~uint64_t{0} : LowBits(size_ % 64);
    const uint64_t zeros = ~words_[k] & valid;
    const size_t here = CountOnes(zeros);
    if (j < here) return k * 64 + SelectInWord(zeros, j);
    j -= here;
  }
}

size_t DynamicBits::SelectOne(size_t j) const {
  for (size_t k = 0;; ++k) {
    const size_t here = CountOnes(words_[k]);
    if (j < here) return k * 64 + SelectInWord(words_[k], j);
    j -= here;
  }
}

// Needs a zero before `position`, which must be above 0. Position 64 searches the whole of word 0.
size_t DynamicBits::ZeroBefore(size_t position) const {
  size_t k = (position - 1) / 64;
  uint64_t zeros = ~words_[k] & LowBits((position - 1) % 64 + 1);
  while (zeros == 0) zeros = ~words_[--k];
  return k * 64 + 63 - static_cast<size_t>(std::countl_zero(zeros));
}

}  // namespace varokin::fast
