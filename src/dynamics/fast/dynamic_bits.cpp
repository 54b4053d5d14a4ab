#include "dynamics/fast/dynamic_bits.h"

#include <bit>

#include "dynamics/fast/bit_count.h"

namespace varokin::fast {

namespace {

constexpr uint64_t LowBits(size_t n) { return n == 0 ? 0 : ~uint64_t{0} >> (64 - n); }

// The rank and select of a long list count the bits of every word before
// the place they look for: with the processor's instruction for it where it
// has one, else in a few inline steps.
struct CountInSteps {
  size_t operator()(uint64_t word) const { return CountOnesInSteps(word); }
};

// The position of set bit number j (from 0) of a word that has more: the
// byte that holds it from the running sums of the ones over the bytes,
// then the bit within the byte.
size_t SelectInWord(uint64_t word, size_t j) {
  constexpr uint64_t kEveryByte = 0x0101010101010101u;
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  uint64_t bytes = word - ((word >> 1) & 0x5555555555555555u);
  bytes = (bytes & 0x3333333333333333u) + ((bytes >> 2) & 0x3333333333333333u);
  bytes = (bytes + (bytes >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  const uint64_t sums = bytes * kEveryByte;  // byte i: the ones of bytes 0 .. i
  // The high bit of byte i is set where j is at least the sum up to byte i
  // (both below 128); those bytes come first.
  const uint64_t passed = ((j * kEveryByte) | kHighBits) - sums;
  const auto byte = static_cast<size_t>((((passed & kHighBits) >> 7) * kEveryByte) >> 56);
  const size_t shift = 8 * byte;
  size_t left = j - (byte == 0 ? 0 : static_cast<size_t>((sums >> (shift - 8)) & 0xffu));
  uint64_t bits = (word >> shift) & 0xffu;
  for (; left > 0; --left) bits &= bits - 1;
  return shift + static_cast<size_t>(std::countr_zero(bits));
}

template <class CountOnes>
[[gnu::always_inline]] inline size_t OnesBeforeIn(const uint64_t* words, size_t position, CountOnes countOnes) {
  size_t ones = 0;
  const size_t whole = position / 64;
  for (size_t k = 0; k < whole; ++k) ones += countOnes(words[k]);
  if (position % 64 != 0) ones += countOnes(words[whole] & LowBits(position % 64));
  return ones;
}

// Zero number j of the first `size` bits (there are more than j).
template <class CountOnes>
[[gnu::always_inline]] inline size_t SelectZeroIn(const uint64_t* words, size_t size, size_t j, CountOnes countOnes) {
  const size_t last = (size - 1) / 64;
  for (size_t k = 0;; ++k) {
    const uint64_t valid = k < last || size % 64 == 0 ? ~uint64_t{0} : LowBits(size % 64);
    const uint64_t zeros = ~words[k] & valid;
    const size_t here = countOnes(zeros);
    if (j < here) return k * 64 + SelectInWord(zeros, j);
    j -= here;
  }
}

template <class CountOnes>
[[gnu::always_inline]] inline size_t SelectOneIn(const uint64_t* words, size_t j, CountOnes countOnes) {
  for (size_t k = 0;; ++k) {
    const size_t here = countOnes(words[k]);
    if (j < here) return k * 64 + SelectInWord(words[k], j);
    j -= here;
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VAROKIN_COUNT_INSTRUCTION 1
struct CountByInstruction {
  [[gnu::always_inline]] size_t operator()(uint64_t word) const {
    return static_cast<size_t>(__builtin_popcountll(word));
  }
};
[[gnu::target("popcnt")]] size_t OnesBeforeByInstruction(const uint64_t* words, size_t position) {
  return OnesBeforeIn(words, position, CountByInstruction{});
}
[[gnu::target("popcnt")]] size_t SelectZeroByInstruction(const uint64_t* words, size_t size, size_t j) {
  return SelectZeroIn(words, size, j, CountByInstruction{});
}
[[gnu::target("popcnt")]] size_t SelectOneByInstruction(const uint64_t* words, size_t j) {
  return SelectOneIn(words, j, CountByInstruction{});
}
bool HasCountInstruction() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
}
const bool kCountInstruction = HasCountInstruction();
#endif

}  // namespace

void DynamicBits::AssignOnes(size_t n) {
  words_.assign((n + 63) / 64, ~uint64_t{0});
  if (n % 64 != 0) words_.back() = LowBits(n % 64);
  size_ = ones_ = n;
}

void DynamicBits::Set(size_t position) {
  words_[position / 64] |= uint64_t{1} << (position % 64);
  ++ones_;
}

void DynamicBits::Clear(size_t position) {
  words_[position / 64] &= ~(uint64_t{1} << (position % 64));
  --ones_;
}

void DynamicBits::Insert(size_t position, bool bit) {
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

size_t DynamicBits::OnesBefore(size_t position) const {
#ifdef VAROKIN_COUNT_INSTRUCTION
  if (kCountInstruction) return OnesBeforeByInstruction(words_.data(), position);
#endif
  return OnesBeforeIn(words_.data(), position, CountInSteps{});
}

size_t DynamicBits::SelectZero(size_t j) const {
#ifdef VAROKIN_COUNT_INSTRUCTION
  if (kCountInstruction) return SelectZeroByInstruction(words_.data(), size_, j);
#endif
  return SelectZeroIn(words_.data(), size_, j, CountInSteps{});
}

size_t DynamicBits::SelectOne(size_t j) const {
#ifdef VAROKIN_COUNT_INSTRUCTION
  if (kCountInstruction) return SelectOneByInstruction(words_.data(), j);
#endif
  return SelectOneIn(words_.data(), j, CountInSteps{});
}

size_t DynamicBits::ZeroBefore(size_t position) const {
  size_t k = (position - 1) / 64;
  uint64_t zeros = ~words_[k] & LowBits((position - 1) % 64 + 1);
  while (zeros == 0) zeros = ~words_[--k];
  return k * 64 + 63 - static_cast<size_t>(std::countl_zero(zeros));
}

}  // namespace varokin::fast
