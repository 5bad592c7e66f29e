/*
 * Checks linear, quadratic and cubic Bezier functions against values worked out by hand. Point
 * functions take a parameter t, curve functions a number of points, and whole curves are compared
 * through ExpectSame, which hands each pair of points to ExpectNear. Several tests use one curve
 * form as the reference for another, such as a cubic with equal pivots against the quadratic.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/curves/Bezier.h"

namespace {

using engine::Vector3;
using Modules::Bezier;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The size check is an ASSERT so that a shorter actual list ends this helper before the loop reads
// past its end. It leaves only the helper; the calling test goes on.
void ExpectSame(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i]);
}

TEST(BezierTest, PointsAreTheEndsAtZeroAndOneAndWeighThePivotsBetween) {
    const Vector3 s(0, 0, 0), e(4, 0, 2), p1(0, 4, 0), p2(4, 4, 0);
    ExpectNear(Bezier::GetLinearPoint(s, e, 0), s);
    ExpectNear(Bezier::GetLinearPoint(s, e, 1), e);
    ExpectNear(Bezier::GetLinearPoint(s, e, 2), Vector3(8, 0, 4));  // t is not clamped
    ExpectNear(Bezier::GetQuadraticPoint(s, e, p1, 0), s);
    ExpectNear(Bezier::GetQuadraticPoint(s, e, p1, 1), e);
    ExpectNear(Bezier::GetQuadraticPoint(s, e, p1, 0.5f), Vector3(1, 2, 0.5f));  // s/4 + p/2 + e/4
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 0), s);
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 1), e);
    // By axis: x = (3*4 + 4) / 8 = 2, y = (3*4 + 3*4) / 8 = 3, z = 2 / 8 = 0.25.
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 0.5f), Vector3(2, 3, 0.25f));  // (s + 3p1 + 3p2 + e) / 8
}

TEST(BezierTest, CurvesLeaveOutTheStartAndEndOnTheEndPoint) {
    const Vector3 s(0, 0, 0), e(4, 0, 0);
    ExpectSame(Bezier::GetLinearCurve(s, e, 1), {e});
    EXPECT_TRUE(Bezier::GetLinearCurve(s, e, 0).empty());
    EXPECT_TRUE(Bezier::GetLinearCurve(s, e, -3).empty());
    // Point i of n lies at t = i / n with i starting at 1, so four points over a length of 4 fall
    // on 1, 2, 3 and 4.
    ExpectSame(Bezier::GetLinearCurve(s, e, 4), {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const Vector3 pivot(2, 2, 0);
    ExpectSame(Bezier::GetQuadraticCurve(s, e, pivot, 2), {{2, 1, 0}, e});
}

TEST(BezierTest, TheAutomaticPivotSitsOnTheBisectorOnTheSideOfTheCurvinessSign) {
    const Vector3 s(0, 0, 0), e(2, 0, 0);
    // The ends have their midpoint at (1, 0). Curviness 1 puts the pivot one unit to the right of
    // the direction from s to e, at (1, -1), and -1 puts it to the left.
    ExpectSame(Bezier::GetQuadraticCurve(s, e, 1.0f, 5),
               Bezier::GetQuadraticCurve(s, e, Vector3(1, -1, 0), 5));
    ExpectSame(Bezier::GetQuadraticCurve(s, e, -1.0f, 5),
               Bezier::GetQuadraticCurve(s, e, Vector3(1, 1, 0), 5));
    // The pivot's z is 0 whatever the ends' z.
    const Vector3 s3(0, 0, 4), e3(0, 2, 4);
    // Going up the y axis, the right-hand side is +x, so the midpoint (0, 1) becomes the pivot (2,
    // 1).
    ExpectSame(Bezier::GetQuadraticCurve(s3, e3, 2.0f, 3),
               Bezier::GetQuadraticCurve(s3, e3, Vector3(2, 1, 0), 3));
}

TEST(BezierTest, ZeroCurvinessOrEndsOnOneVerticalLineGiveTheLinearCurve) {
    const Vector3 s(1, 2, 0), e(5, -1, 3);
    EXPECT_EQ(Bezier::GetQuadraticCurve(s, e, 0.0f, 6), Bezier::GetLinearCurve(s, e, 6));
    // Start and end differ only in z: no x-y direction to bend towards, and no division by zero.
    const Vector3 top(1, 2, 5);
    const auto curve = Bezier::GetQuadraticCurve(s, top, 1.0f, 4);
    ExpectSame(curve, Bezier::GetLinearCurve(s, top, 4));
}

TEST(BezierTest, EqualPivotsMakeTheCubicCurveQuadratic) {
    const Vector3 s(0, 0, 0), e(3, 0, 0), p(1, 5, 0);
    ExpectSame(Bezier::GetCubicCurve(s, e, p, p, 7), Bezier::GetQuadraticCurve(s, e, p, 7));
    const Vector3 p2(2, 5, 0);
    const auto cubic = Bezier::GetCubicCurve(s, e, p, p2, 2);
    ExpectSame(cubic, {Bezier::GetCubicPoint(s, e, p, p2, 0.5f), e});
}

}  // namespace
