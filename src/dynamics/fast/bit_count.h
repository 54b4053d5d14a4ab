// Counting and selecting the set bits of a 64-bit word, as the fast
// engine's bit sequences need them. The program is built for any x86-64, for
// which the compiler turns std::popcount into a call to a library routine;
// CountOnes uses the processor's instruction where it has one (known at
// start-up) and a few inline steps of plain arithmetic elsewhere.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace varokin::fast {

constexpr size_t CountOnesInSteps(uint64_t word) {
  word = word - ((word >> 1) & 0x5555555555555555u);
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<size_t>((word * 0x0101010101010101u) >> 56);
}

// Whether the processor counts bits in one instruction.
extern const bool kCountInstruction;

inline size_t CountOnes(uint64_t word) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (kCountInstruction) {
    uint64_t ones = 0;
    asm("popcntq %1, %0" : "=r"(ones) : "rm"(word) : "cc");
    return static_cast<size_t>(ones);
  }
#endif
  return CountOnesInSteps(word);
}

// The position of set bit number j (from 0) of a word that has more: the
// byte that holds it from the running sums of the ones over the bytes, then
// the bit within the byte.
inline size_t SelectInWord(uint64_t word, size_t j) {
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

// The bits of a word below position n (0 to 64).
constexpr uint64_t LowBits(size_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

}  // namespace varokin::fast
