/*
 * Checks the two, three and four component vectors with small inputs whose results can be worked
 * out by hand. Equality has a tolerance of its own and is tested at its edge first, while many
 * later checks use a separate nearness helper. The groups then move from arithmetic and
 * conversions through products, lengths and angles to interpolation and frame-by-frame damping,
 * which alone carries state from call to call. Text formatting comes last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using testing::Near;

TEST(MathVector, EqualityIsOnTheSquaredLengthOfTheDifference) {
    struct Case {
        Vector3 offset;
        bool equal;
    };
    // The limit lies at a squared length of 1e-10: 0.9e-5 squares to 0.81e-10 and passes, 1.1e-5
    // to 1.21e-10 and fails.
    const std::vector<Case> cases = {
        {{0.9e-5f, 0, 0}, true},
        {{1.1e-5f, 0, 0}, false},
        {{0.5e-5f, 0.5e-5f, 0.5e-5f}, true},   // squared sum 0.75e-10
        {{0.6e-5f, 0.6e-5f, 0.6e-5f}, false},  // each component small, squared sum 1.08e-10
        {{0, 0, -0.95e-5f}, true},
    };
    // Small components keep the float step near 2e-7 at most, so an offset of about 1e-5 survives
    // the addition almost unchanged.
    const Vector3 base(1, -2, 3);
    for (const Case& c : cases) {
        // The default two decimals would print these offsets as zeros.
        SCOPED_TRACE(c.offset.ToString("G"));
        EXPECT_EQ(base + c.offset == base, c.equal);
        EXPECT_EQ(base + c.offset != base, !c.equal);
    }
    // Absolute, not relative: one step of a large float is already too much.
    EXPECT_FALSE(Vector3(1e6f, 0, 0) == Vector3(1e6f + 0.0625f, 0, 0));
    // The other sizes share the limit: 5e-6 squares to about 2.5e-11, inside it, and 2e-5 to about
    // 4e-10, outside.
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1, 1.000005f));
    EXPECT_FALSE(Vector2(1, 1) == Vector2(1, 1.00002f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.00002f));
}

TEST(MathVector, ArithmeticAndConversions) {
    Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_TRUE(Near(a + b, {5, -3, 9}));
    EXPECT_TRUE(Near(a - b, {-3, 7, -3}));
    EXPECT_TRUE(Near(2.0f * a, {2, 4, 6}));
    EXPECT_TRUE(Near(a * 2.0f, {2, 4, 6}));
    EXPECT_TRUE(Near(a / 2.0f, {0.5f, 1, 1.5f}));
    // A product of two vectors works component by component; it is not the dot product.
    EXPECT_TRUE(Near(a * b, {4, -10, 18}));
    EXPECT_TRUE(Near(-a, {-1, -2, -3}));
    // Traced: (5, -3, 9), doubled to (10, -6, 18), minus one each gives (9, -7, 17).
    Vector3 c = a;
    c += b;
    c *= 2;
    c -= Vector3::One();
    EXPECT_TRUE(Near(c, {9, -7, 17}));

    Vector2 down = Vector3(1, 2, 3);  // z dropped
    EXPECT_TRUE(Near(down, {1, 2}));
    Vector3 up = Vector2(4, 5);  // z = 0
    EXPECT_TRUE(Near(up, {4, 5, 0}));
    // Widening sets w to 0, so a matrix treats the result as a direction unless the caller sets w
    // to 1.
    Vector4 h = Vector3(1, 2, 3);
    EXPECT_EQ(h.w, 0.0f);
    // The w of 10 is dropped, not divided by.
    Vector3 back = Vector4(7, 8, 9, 10);
    EXPECT_TRUE(Near(back, {7, 8, 9}));

    EXPECT_EQ(a[2], 3.0f);
    // Indexing a non-const vector gives access to the component itself, so the write shows in y.
    c[1] = 42;
    EXPECT_EQ(c.y, 42.0f);
    EXPECT_THROW(a[3], IndexOutOfRangeException);
    // Both ends of the range are checked, so a negative index throws as well.
    EXPECT_THROW(Vector2()[-1], IndexOutOfRangeException);
    EXPECT_THROW(Vector4()[4], IndexOutOfRangeException);
}

TEST(MathVector, CrossFollowsTheAxisCycle) {
    // Right, up, forward form a cycle: the product of two neighbours in this order is the third,
    // and swapping them would flip its sign.
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up()));
    EXPECT_TRUE(Near(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
}

TEST(MathVector, LengthAndNormalisation) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).SqrMagnitude(), 169.0f);
    EXPECT_TRUE(Near(Vector3(3, 4, 0).Normalized(), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(Vector2(0, -5).Normalized(), {0, -1}));
    // Too short to have a direction.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized() == Vector3::Zero());
    Vector3 v(0, 0, 9);
    // Changes the vector in place, where Normalized returns a new one.
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3::Forward()));
    // Length 10 is cut to 5 with the direction kept; the next vector, of length 0.5, must not be
    // stretched to the limit.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0.3f, 0.4f}, 5), {0, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(MathVector, Angles) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Lengths must not matter, as with (-2, 0, 0). A zero vector has no direction, and its angle
    // is defined as 0.
    const std::vector<Case> cases = {{{1, 0, 0}, {0, 1, 0}, 90},
                                     {{1, 0, 0}, {1, 0, 0}, 0},
                                     {{1, 0, 0}, {-2, 0, 0}, 180},
                                     {{1, 0, 0}, {1, 1, 0}, 45},
                                     {{0, 0, 0}, {1, 0, 0}, 0}};
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.to.ToString();
    // Positive when Cross(from, to) points along the axis.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-3f);
    // Forward crossed with left points down, against the axis, hence the minus sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90, 1e-3f);
    // In two dimensions the counterclockwise turn is the positive one.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, -1}), 135, 1e-3f);
}

TEST(MathVector, ProjectionAndReflection) {
    // The target need not be of unit length: the dot product 15 over the squared length 25, times
    // 5, gives 3.
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
    // A zero target would mean dividing by zero, so the projection is zero instead.
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, Vector3::Zero()), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({2, 3, 4}, {0, 5, 0}), {2, 0, 4}));
    // The part along the normal is -1; taking it away twice turns y from -1 to 1.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::Up()), {1, 1}));
}

TEST(MathVector, InterpolationAndSteps) {
    Vector3 a(0, 0, 0), b(10, -10, 20);
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, -2.5f, 5}));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1), a));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {15, -15, 30}));
    EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 8}, 2), {4, 8}));
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, {3, 4, 0}, 10), {3, 4, 0}));  // no overshoot
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 2}, 0.5f), {0, 0.5f}));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, 3, 4}), {2, 6, 12}));
}

TEST(MathVector, SlerpTurnsDirectionAndBlendsLength) {
    // Length and direction blend separately: halfway from 1 to 3 is 2, and half of the right angle
    // is 45.
    Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::Right()), 45.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 2), Vector3::Forward()));
    // Opposite directions still pass through a perpendicular of unit length.
    Vector3 opposite = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(opposite.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(opposite, Vector3::Right()), 0.0f, 1e-4f);
    // The angle limit is in radians here, unlike the quaternion version, and PI / 6 is 30 degrees.
    // The last argument limits the length change, so 1 grows only to 1.5 on the way to 2.
    Vector3 turned = Vector3::RotateTowards(Vector3::Right(), Vector3::Forward() * 2, Mathf::PI / 6, 0.5f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::Right()), 30.0f, 1e-2f);
    EXPECT_NEAR(turned.Magnitude(), 1.5f, 1e-4f);
}

TEST(MathVector, SmoothDampSettlesWithoutOvershootAndRespectsMaxSpeed) {
    // The velocity is the damper's memory: each call reads and updates it, so one variable must be
    // kept per moving value.
    Vector3 position(0, 0, 0), target(10, 0, 0), velocity;
    const float dt = 1.0f / 60.0f;
    float previous = 0;
    // Ten seconds of frames, far longer than the 0.3 smoothing time, with each step required
    // neither to pass the target nor to move back.
    for (int frame = 0; frame < 600; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_LE(position.x, 10.0f);
        ASSERT_GE(position.x, previous);
        previous = position.x;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    Vector3 slow, slowVelocity;
    for (int frame = 0; frame < 30; ++frame) {
        Vector3 next = Vector3::SmoothDamp(slow, target, slowVelocity, 0.1f, 2.0f, dt);
        // At speed 2 a frame may cover about 0.033 units; the 5 percent leaves room for rounding.
        ASSERT_LE(Vector3::Distance(next, slow), 2.0f * dt * 1.05f);
        slow = next;
    }
    Vector2 flat, flatVelocity;
    for (int frame = 0; frame < 600; ++frame)
        flat = Vector2::SmoothDamp(flat, {0, 3}, flatVelocity, 0.2f, 100, dt);
    EXPECT_TRUE(Near(flat, {0, 3}, 1e-3f));
}

TEST(MathVector, Text) {
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
    EXPECT_EQ(Vector3(1, 2.5f, -3).ToString("F1"), "(1.0, 2.5, -3.0)");
    EXPECT_EQ(Vector2(0.125f, 100).ToString("F3"), "(0.125, 100.000)");
    // The general format drops trailing zeros, unlike the fixed ones.
    EXPECT_EQ(Vector2(0.1f, 2).ToString("G"), "(0.1, 2)");
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
    // Infinity is written as a word even where a fixed number of decimals applies.
    EXPECT_EQ(Vector3(Mathf::Infinity, 0, 0).ToString(), "(Infinity, 0.00, 0.00)");
    EXPECT_THROW(Vector3().ToString("Q"), FormatException);
    // The letter is known but its precision is not a number, which is refused just as the unknown
    // letter is.
    EXPECT_THROW(Vector3().ToString("Fx"), FormatException);
}

}  // namespace
}  // namespace engine
