// The one random stream of the program: a 32-bit linear congruential
// generator with uniform values in [0, 1) and normal deviates built on it.
// Every stage draws from the same stream; the order of draws is part of each
// stage's behaviour.
#pragma once

#include <cstdint>

namespace varokin {

class RandomStream {
 public:
  explicit RandomStream(int32_t seed = 0) : seed_(static_cast<uint32_t>(seed)) {}

  // Advances the seed (seed * 69069 + 1 modulo 2^32) and returns the new
  // seed's top 24 bits as a multiple of 2^-24. Inline: the dynamics draw it
  // several times per event.
  float Uniform() {
    seed_ = seed_ * 69069u + 1u;
    return static_cast<float>(seed_ >> 8) * 5.9604645e-8f;  // 2^-24, exact
  }
  // Standard normal deviate: the cosine branch of the Box-Muller transform.
  double Gauss();
  // Advances the seed exactly as Gauss does, without computing the deviate:
  // for a caller whose result does not depend on its value.
  void SkipGauss() {
    while (Uniform() < kLeastFirstDraw) {
    }
    Uniform();
  }

  int32_t Seed() const { return static_cast<int32_t>(seed_); }
  void SetSeed(int32_t seed) { seed_ = static_cast<uint32_t>(seed); }

 private:
  // Gauss draws its first value again while it is below this (only 0 is).
  static constexpr float kLeastFirstDraw = 1.0e-9f;
  uint32_t seed_;
};

// A seed in [0, 10^9) drawn from the wall clock.
int32_t SeedFromClock();

}  // namespace varokin
