// Counting the set bits of a word in a few steps of plain arithmetic, for
// processors without an instruction for it: built for any x86-64, the
// compiler would turn std::popcount into a call to a library routine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varokin::fast {

constexpr size_t CountOnesInSteps(uint64_t word) {
  word = word - ((word >> 1) & 0x5555555555555555u);
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<size_t>((word * 0x0101010101010101u) >> 56);
}

}  // namespace varokin::fast
