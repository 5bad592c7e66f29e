/*
 * Pins down how an animation curve turns keys into values: Hermite and weighted segments, clamping
 * or wrapping outside the keys, and the ordering of inserted keys. Curves are built from key lists
 * or through Linear and then read back through Evaluate, the index operator and the positions that
 * AddKey and MoveKey return. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsOnKnownValues) {
    struct Case {
        AnimationCurve curve;
        float time;
        float expected;
    };
    // Keyframe takes time, value, incoming slope and outgoing slope. Over a gap of 2, slopes 1 and
    // -1 give 2 * 0.125 + 2 * 0.125 = 0.5 in the middle; slopes 1 and 1 cancel to 0.
    const Case cases[] = {
        {AnimationCurve::Linear(0, 0, 1, 2), 0.5f, 1.0f},
        {AnimationCurve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
        // Flat tangents: 3t² - 2t³.
        {AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)}), 0.25f, 0.15625f},
        {AnimationCurve({Keyframe(0, 0), Keyframe(1, 1)}), 0.5f, 0.5f},
        // Slopes scale with the gap between keys: tangent 1 over a gap of 2.
        {AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 1, 0)}), 1.0f, 0.0f},
        {AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, -1, 0)}), 1.0f, 0.5f},
        // Clamped outside the keys.
        {AnimationCurve::Linear(0, 0, 1, 2), -3.0f, 0.0f},
        {AnimationCurve::Linear(0, 0, 1, 2), 7.0f, 2.0f},
        {AnimationCurve({Keyframe(0.5f, 4)}), 9.0f, 4.0f},
        {AnimationCurve(), 1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurveTest, KeysStaySortedAndDuplicateTimesAreRefused) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(Keyframe(1, 10)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0, 5)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 7)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 99)), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve[2].value, 10);
    // Moving the first key from time 0 to 2 makes it the last, so its new index is 2 and the key
    // at 0.5 comes first.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 1)), 2);
    EXPECT_EQ(curve[0].time, 0.5f);

    // A key added by value gets the slope between its neighbours.
    AnimationCurve smooth({Keyframe(0, 0), Keyframe(2, 4)});
    // The neighbours give (4 - 0) / (2 - 0) = 2, set on both sides of the new key.
    int i = smooth.AddKey(1, 1);
    EXPECT_FLOAT_EQ(smooth[i].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(smooth[i].outTangent, 2.0f);
}

TEST(AnimationCurveTest, WeightedSegmentsWithNeutralWeightsMatchHermite) {
    Keyframe a(0, 1, 0, 3), b(2, -1, -2, 0);
    AnimationCurve plain({a, b});
    // The plain curve already holds copies of both keys. Only the two sides facing the segment
    // between them become weighted.
    a.weightedMode = WeightedMode::Out;
    b.weightedMode = WeightedMode::In;
    AnimationCurve weighted({a, b});
    for (float t : {0.1f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4f) << t;

    // A heavier out-weight pulls the curve further along the start slope.
    a.outWeight = 0.9f;
    EXPECT_GT(AnimationCurve({a, b}).Evaluate(0.5f), weighted.Evaluate(0.5f));
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValueAndWrapModesRepeat) {
    AnimationCurve step({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 1);
    ramp.SetPostWrapMode(CurveWrapMode::Loop);
    // Looping drops whole periods, 2.25 to 0.25, while ping-pong runs the second period backwards,
    // 1.25 to 2 - 1.25 = 0.75.
    EXPECT_NEAR(ramp.Evaluate(2.25f), 0.25f, 1e-5f);
    ramp.SetPostWrapMode(CurveWrapMode::PingPong);
    EXPECT_NEAR(ramp.Evaluate(1.25f), 0.75f, 1e-5f);
}

}  // namespace
}  // namespace engine
