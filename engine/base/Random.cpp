/*
 * Generates pseudo-random numbers with the xoshiro128** algorithm, whose four 32-bit state words
 * are filled from a seed by SplitMix64. Integer, float and double results all draw from NextUInt,
 * so each draw advances the one sequence, and the same seed or restored state repeats it for the
 * same calls.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

namespace {

// k must be 1 to 31; 0 would shift by the full width, which is undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random() {
    std::random_device device;
    InitState(static_cast<std::int32_t>(device()));
}

Random::Random(std::int32_t seed) {
    InitState(seed);
}

void Random::InitState(std::int32_t seed) {
    // The cast to 32 bits first prevents sign extension: seed -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    if (state_ == State{}) state_.s0 = 1;  // the all-zero state never leaves zero
}

// An all-zero state is replaced, so it does not survive a save and restore unchanged.
void Random::SetState(const State& state) {
    state_ = state;
    if (state_ == State{}) state_.s0 = 1;
}

std::uint32_t Random::NextUInt() {
    // The result and `t` use the old s1, and each XOR below relies on words already updated, so
    // the order fixes the sequence.
    const std::uint32_t result = Rotl(state_.s1 * 5, 7) * 9;
    const std::uint32_t t = state_.s1 << 9;
    state_.s2 ^= state_.s0;
    state_.s3 ^= state_.s1;
    state_.s1 ^= state_.s2;
    state_.s0 ^= state_.s3;
    state_.s2 ^= t;
    state_.s3 = Rotl(state_.s3, 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Lemire's multiply-and-reject: unbiased for every span.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 mod span. For span 10 it is 6, so low halves 0 to 5 are redrawn and one
        // call may use several draws.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::Value() {
    constexpr double kMax24 = 16777215.0;  // 2^24 - 1
    // Dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(NextUInt() >> 8) / kMax24);
}

double Random::NextDouble() {
    const std::uint64_t bits = (static_cast<std::uint64_t>(NextUInt()) << 21) ^ (NextUInt() >> 11);
    // Scaling 53 bits by 2^-53 is exact and keeps the result below 1.
    return static_cast<double>(bits & ((std::uint64_t{1} << 53) - 1)) * (1.0 / 9007199254740992.0);
}

// Reversed bounds interpolate downwards, without the clamp.
float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    float value = minInclusive + (maxInclusive - minInclusive) * t;
    // Keep rounding from stepping outside the bounds.
    if (minInclusive <= maxInclusive) {
        if (value < minInclusive) value = minInclusive;
        if (value > maxInclusive) value = maxInclusive;
    }
    return value;
}

// Created and seeded on first use; all callers then advance the same sequence.
Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
