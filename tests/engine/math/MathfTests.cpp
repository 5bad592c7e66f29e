/*
 * Checks the scalar helpers: tolerant comparison, interpolation, wrapping, angles, rounding,
 * powers of two and damped motion. Most tests loop over a table of inputs and print the input on
 * failure, since the rows share one assertion. The tables concentrate on edges such as negative
 * input, exact halves, equal endpoints and whole turns. The damping test differs in that it feeds
 * each result and velocity into the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(MathMathf, Approximately) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the size of the numbers: around 1e6 a gap of 0.5 passes and 2 does
    // not. Next to zero only a tiny absolute allowance remains, so 1e-44 passes while 1e-43 and
    // 1e-6 fail.
    const std::vector<Case> cases = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-44f, true},       {0.0f, 1e-43f, false},
        {0.0f, 1e-6f, false},       {-3.0f, -3.0000002f, true}, {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // The arguments are swapped to make sure that the order does not matter.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(MathMathf, LerpsAndInverseLerp) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 3), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2, 4, -3), 2.0f);
    // The unclamped form runs past the end: 2 + 3 * 2 = 8.
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);  // a == b: 0, not NaN
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The smooth curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathMathf, RepeatAndPingPongWrapNegatives) {
    struct Case {
        float t, length, repeat;
    };
    // Results lie from 0 up to but not including the length: 3 in a length of 3 wraps to 0, and
    // -370 in 360 becomes -370 + 720 = 350.
    const std::vector<Case> cases = {{7.5f, 3, 1.5f},      {-1, 3, 2}, {-3, 3, 0},
                                     {-0.5f, 360, 359.5f}, {3, 3, 0},  {-370, 360, 350},
                                     {0.25f, 1, 0.25f}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t;
    // The value climbs to 2 and comes back, so 3 reads as 1 and 4 as 0. Negative input is
    // mirrored, which turns -1 into 1.
    EXPECT_NEAR(Mathf::PingPong(3, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(5, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(-1, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(4, 2), 0.0f, 1e-6f);
}

TEST(MathMathf, AnglesTakeTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // Whole turns drop out, so -720 to 30 is just 30. A half turn is reported as +180 from either
    // side, while 190 is shorter backwards, as -170.
    const std::vector<Case> cases = {{10, 350, -20}, {350, 10, 20},    {0, 180, 180}, {0, 190, -170},
                                     {-720, 30, 30}, {1080, -10, -10}, {90, 90, 0},   {0, -180, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The gap is 20 degrees, less than the allowed 50, so the target comes back as given, 10 and
    // not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
    EXPECT_EQ(Mathf::MoveTowards(1, 5, 1.5f), 2.5f);
    EXPECT_EQ(Mathf::MoveTowards(1, -5, 1.5f), -0.5f);
    EXPECT_EQ(Mathf::MoveTowards(1, 2, 10), 2.0f);
}

TEST(MathMathf, RoundingHalvesToEven) {
    struct Case {
        float v, rounded;
    };
    // Exact halves go to the even neighbour in both directions: 1.5 and 2.5 both give 2, and -2.5
    // gives -2. Other values go to the nearest whole number.
    const std::vector<Case> cases = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4},   {-0.5f, 0},
                                     {-1.5f, -2}, {-2.5f, -2}, {2.6f, 3}, {-2.6f, -3}, {2.4f, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.v), c.rounded) << c.v;
        EXPECT_EQ(Mathf::RoundToInt(c.v), static_cast<int>(c.rounded)) << c.v;
    }
    // Floor goes towards negative infinity, so -0.5 gives -1 where a plain cast would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(MathMathf, SignMinMaxAndConstants) {
    // Zero counts as positive, and so does negative zero.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0. The type is spelled out because empty braces alone do not tell which
    // element type is meant.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // the smallest positive float
    EXPECT_NEAR(Mathf::Deg2Rad * 180.0f, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::Rad2Deg * Mathf::PI, 180.0f, 1e-4f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::NegativeInfinity < 0);
    EXPECT_NEAR(Mathf::Log(8, 2), 3.0f, 1e-6f);
}

TEST(MathMathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next, closest;
    };
    // Ties go up: 6 is 2 away from both 4 and 8 and gives 8. 90 is 26 from 64 and 38 from 128, so
    // it gives 64, while 100 is nearer to 128. Zero and negative values are not powers and give 0.
    const std::vector<Case> cases = {{0, false, 0, 0},       {1, true, 1, 1},      {2, true, 2, 2},
                                     {3, false, 4, 4},       {5, false, 8, 4},     {6, false, 8, 8},
                                     {64, true, 64, 64},     {65, false, 128, 64}, {90, false, 128, 64},
                                     {100, false, 128, 128}, {-4, false, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(MathMathf, SmoothDampReachesTheTargetWithoutOvershoot) {
    float value = 0, velocity = 0;
    // 600 frames at 60 per second are ten seconds, forty times the smoothing time of 0.25. The
    // velocity is passed by reference and must carry over between calls.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, -4, velocity, 0.25f, Mathf::Infinity, 1.0f / 60);
        // The target is approached from above, so a value below -4 would be an overshoot.
        ASSERT_GE(value, -4.0f);
    }
    EXPECT_NEAR(value, -4.0f, 1e-3f);
    // Limited speed: one frame moves at most maxSpeed * dt.
    float limited = 0, limitedVelocity = 0;
    // The short smoothing time asks for a large jump, so the speed limit decides: 3 * 0.1 = 0.3 at
    // most.
    limited = Mathf::SmoothDamp(limited, 100, limitedVelocity, 0.01f, 3, 0.1f);
    EXPECT_LE(limited, 0.3f + 1e-4f);
    EXPECT_GT(limited, 0.0f);
}

}  // namespace
}  // namespace engine
