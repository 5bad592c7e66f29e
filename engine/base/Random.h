// The engine's pseudo-random generator (xoshiro128**): small, fast, deterministic for a
// seed, with a state that can be saved and restored. Random::Shared() is the process-wide
// instance game code draws from (main thread); tests seed it with InitState.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::int32_t seed);

    // Restarts the sequence for `seed`; equal seeds give equal sequences.
    void InitState(std::int32_t seed);
    State GetState() const { return state_; }
    void SetState(const State& state);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable.
    float Value();
    // Uniform in [0, 1).
    double NextDouble();
    std::uint32_t NextUInt();

    // A standard uniform random bit generator, for <random> and <algorithm>.
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return NextUInt(); }

    static Random& Shared();

private:
    State state_;
};

}  // namespace engine
