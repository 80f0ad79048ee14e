// The seedable random generator. Its draws are the same on every platform for one seed, so a
// seeded headless run repeats to the bit.
#pragma once

#include <cstdint>

namespace engine {

/// xoshiro128** with SplitMix64 seeding; cheap to copy, no allocation.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform float in [0, 1], both ends included.
    float Value();

    /// A seed from the wall clock and the monotonic clock, different for each call.
    static std::uint64_t ClockSeed();

    /// The process-wide generator that game code draws from (the App seeds it from --seed).
    static Random& Global();

  private:
    std::uint32_t s_[4]{};
};

}  // namespace engine
