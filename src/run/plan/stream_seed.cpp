/*
 * Chains three mixing rounds, each fed the last result XORed with the next number, so that set and
 * replicate are not interchangeable.
 */
#include "run/plan/stream_seed.h"

namespace varokin {

uint64_t SplitMix64(uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int32_t SetStreamSeed(uint32_t runSeed, uint32_t set, uint32_t replicate) {
  const uint64_t h = SplitMix64(SplitMix64(SplitMix64(runSeed) ^ set) ^ replicate);
  return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

}  // namespace varokin
