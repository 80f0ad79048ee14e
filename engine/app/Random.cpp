/*
 * Produces random numbers from four 32-bit state words. Seed fills them from one 64-bit value, and
 * NextU32 steps them; both Range overloads and Value draw through it, so equal seeds and equal
 * call orders give equal results.
 */
#include "engine/app/Random.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
// Advances x in place, so successive calls on one variable give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 31; 0 would shift by 32, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would step to itself and return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextU32() {
    std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the order of these steps defines the sequence.
    std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since a range such as INT_MIN to INT_MAX overflows int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection: unbiased and without division in the common case.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // For Range(10, 16) the span is 6 and the threshold 4: draws with low under 4 are
        // repeated, leaving each result equally likely.
        std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Unlike the integer overload, the upper bound can come out.
    return min + (max - min) * Value();
}

Random& Random::Global() {
    static Random global;
    return global;
}

std::uint64_t Random::ClockSeed() {
    // Two calls within one clock tick still differ by the counter.
    static std::atomic<std::uint64_t> calls{0};
    std::uint64_t wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::uint64_t x = SplitMix(wall);
    x ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x += calls.fetch_add(1) * 0xD1B54A32D192ED03ull;
    return SplitMix(x);
}

}  // namespace engine
