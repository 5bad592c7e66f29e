/*
 * Checks the Random generator: equal seeds or restored states must repeat a sequence, integer
 * ranges leave out their upper bound, and float ranges stay within both ends. The seeds are fixed,
 * so the statistical limits are met or missed the same way on each run with the same generator.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <vector>

namespace {

using engine::Random;

// Takes the generator by reference, so each call advances it and a second call returns the numbers
// that follow.
std::vector<int> Draw(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Range(0, 1000000));
    return values;
}

TEST(RandomGenerator, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    const std::vector<int> first = Draw(a, 200);
    EXPECT_EQ(first, Draw(b, 200));
    EXPECT_NE(first, Draw(c, 200));
    a.InitState(42);
    EXPECT_EQ(Draw(a, 200), first);
    // A saved state replays what follows it.
    const Random::State state = a.GetState();
    const std::vector<int> next = Draw(a, 50);
    a.SetState(state);
    EXPECT_EQ(Draw(a, 50), next);
    // The shared instance is seeded the same way.
    Random::Shared().InitState(42);
    EXPECT_EQ(Draw(Random::Shared(), 200), first);
}

TEST(RandomGenerator, IntegerRangeExcludesTheUpperBound) {
    Random random(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        const int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        counts[static_cast<std::size_t>(v)]++;
    }
    for (int count : counts) EXPECT_GT(count, 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(-3, -1);
        ASSERT_TRUE(v == -3 || v == -2) << v;
        // The width of this range, 2^32 - 1, does not fit in an int, so it has to be computed in a
        // wider or unsigned type.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    // An empty or reversed range returns its first argument instead of failing.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
}

TEST(RandomGenerator, IntegerRangeIsRoughlyUniform) {
    Random random(2024);
    std::array<int, 10> counts{};
    for (int i = 0; i < 100000; ++i) counts[static_cast<std::size_t>(random.Range(0, 10))]++;
    for (int count : counts) {
        // Each bucket expects 10000 hits with a standard deviation of about 95, so the margin of
        // 600 is roughly six deviations wide.
        EXPECT_GT(count, 9400);
        EXPECT_LT(count, 10600);
    }
}

TEST(RandomGenerator, FloatRangesIncludeBothEnds) {
    Random random(11);
    // Both start outside 0 to 1, on the far side, so the first draw replaces them.
    float lowest = 2, highest = -1;
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.Range(1.5f, 2.5f);
        ASSERT_GE(r, 1.5f);
        ASSERT_LE(r, 2.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        // Unlike Value, which may return 1, NextDouble must stay below it.
        ASSERT_LT(d, 1.0);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGenerator, WorksWithStandardAlgorithms) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random r1(5), r2(5);
    std::shuffle(a.begin(), a.end(), r1);
    std::shuffle(b.begin(), b.end(), r2);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    // Sorting back to 0 to 19 proves that the shuffle lost and repeated nothing.
    EXPECT_EQ(sorted, identity);
}

}  // namespace
