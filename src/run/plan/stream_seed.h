// The random stream's seed for one parameter set (and replicate) of a
// scripted run, derived from the run's seed alone, so that a set gives the
// same result files whether it runs in the whole batch, alone or later on
// another machine.
#pragma once

#include <cstdint>

namespace varokin {

// One step of SplitMix64 from state z: the 64-bit mixing function
//   z += 0x9E3779B97F4A7C15
//   z  = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z  = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   return z ^ (z >> 31)
// with all arithmetic modulo 2^64.
uint64_t SplitMix64(uint64_t z);

// The seed of set k (1, 2, ...) and replicate r (1, 2, ...) for the run's
// seed s (0 .. 4294967295):
//   h = SplitMix64(SplitMix64(SplitMix64(s) ^ k) ^ r)
// folded to 32 bits as the low half of h ^ (h >> 32), and taken as the
// stream's signed 32-bit seed. Replicate 1 is the set's own stream.
int32_t SetStreamSeed(uint32_t runSeed, uint32_t set, uint32_t replicate = 1);

}  // namespace varokin
