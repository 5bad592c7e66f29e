/*
 * Checks quaternion rotations against plain rotation matrices, axis-angle products and hand-worked
 * directions. The Euler tests go both ways, from angles to a rotation and back, including the
 * poles where yaw and roll merge. Because a quaternion and its negation turn vectors alike, many
 * checks compare rotations, while the equality tests look at the components' own sign. The rest
 * covers construction from directions, interpolation, limited steps, text and indexing. Angles are
 * in degrees throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using testing::AnglesNear;
using testing::InCircle;
using testing::Near;
using testing::SameRotation;

// Independent reference: rotate v about Z, then X, then Y with plain rotation matrices.
Vector3 RotateByEulerReference(Vector3 e, Vector3 v) {
    // Working in double keeps the rounding of the reference well below that of the float results
    // it judges.
    const double k = 3.14159265358979323846 / 180.0;
    double x = v.x, y = v.y, z = v.z;
    // Roll about Z comes first and leaves z alone.
    double cz = std::cos(e.z * k), sz = std::sin(e.z * k);
    double x1 = cz * x - sz * y, y1 = sz * x + cz * y, z1 = z;
    // Pitch about X acts on the rolled vector; swapping these stages would describe another Euler
    // order.
    double cx = std::cos(e.x * k), sx = std::sin(e.x * k);
    double x2 = x1, y2 = cx * y1 - sx * z1, z2 = sx * y1 + cx * z1;
    // Yaw comes last. For e = (0, 90, 0) and v = (0, 0, 1), x2 is 0 and z2 is 1, so the result is
    // (1, 0, 0): forward turns right.
    double cy = std::cos(e.y * k), sy = std::sin(e.y * k);
    return {static_cast<float>(cy * x2 + sy * z2), static_cast<float>(y2),
            static_cast<float>(-sy * x2 + cy * z2)};
}

TEST(MathQuaternion, EulerTurnsAboutZThenXThenY) {
    // Single axes first, then mixed, negative and beyond-90 angles, where a wrong order or sign
    // shows up.
    const std::vector<Vector3> angles = {{90, 0, 0},   {0, 90, 0},    {0, 0, 90},      {90, 90, 0},
                                         {30, 45, 60}, {-20, 170, 5}, {120, -75, 200}, {10, 350, -90}};
    for (Vector3 e : angles) {
        SCOPED_TRACE(e.ToString());
        Quaternion q = Quaternion::Euler(e);
        // The rightmost factor acts first, so this product reads Y * X * Z for a turn about Z,
        // then X, then Y.
        Quaternion product = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                             Quaternion::AngleAxis(e.x, Vector3::Right()) *
                             Quaternion::AngleAxis(e.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(q, product));
        for (Vector3 v : {Vector3::Right(), Vector3::Up(), Vector3::Forward(), Vector3(1, -2, 3)})
            EXPECT_TRUE(Near(q * v, RotateByEulerReference(e, v)));
    }
}

TEST(MathQuaternion, EulerAxesFollowTheLeftHandedConvention) {
    // Yaw 90 turns forward to the right; pitch 90 looks down; roll 90 lifts the right side.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
    // Order: pitch first would leave up pointing forward; the engine order sends it right.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right()));
}

// Angles as given and the equivalent triple expected back, for example -10 read back as 350.
struct EulerCase {
    Vector3 set;
    Vector3 readBack;
};

TEST(MathQuaternion, EulerAnglesReadBackAsSetWithinZeroTo360) {
    // Pitches here stay within 90 degrees of level, so the triple can be recovered and only whole
    // turns are lost: 725 - 720 = 5. The last two rows sit just either side of the wrap at 0.
    const std::vector<EulerCase> cases = {
        {{0, 180, 0}, {0, 180, 0}},       {{0, 359, 0}, {0, 359, 0}},           {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},       {{0, -10, 0}, {0, 350, 0}},           {{0, 0, -10}, {0, 0, 350}},
        {{30, 45, 60}, {30, 45, 60}},     {{10, 200, 300}, {10, 200, 300}},     {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},         {{-45, -90, -135}, {315, 270, 225}},  {{89, 10, 20}, {89, 10, 20}},
        {{0, 0.001f, 0}, {0, 0.001f, 0}}, {{0, 359.999f, 0}, {0, 359.999f, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(c.set.ToString());
        Vector3 e = Quaternion::Euler(c.set).EulerAngles();
        EXPECT_TRUE(InCircle(e));
        EXPECT_TRUE(AnglesNear(e, c.readBack, 2e-3f));
    }
    // Close to but not exactly the expected, so check the exact yaw reported for 180 and 359.
    EXPECT_NEAR(Quaternion::Euler(0, 180, 0).EulerAngles().y, 180.0f, 1e-3f);
    // A plain difference, so a yaw reported as -1 would fail here although it is the same turn.
    EXPECT_NEAR(Quaternion::Euler(0, 359, 0).EulerAngles().y, 359.0f, 1e-3f);
}

TEST(MathQuaternion, EulerAnglesOfAnyRotationRebuildTheSameRotation) {
    // Pitches past 90 read back as another triple; the rotation must survive.
    for (float x = -180; x <= 180; x += 37.5f)
        for (float y = -180; y <= 180; y += 41)
            for (float z = -180; z <= 180; z += 43) {
                // Pitch 120 with no yaw or roll, for example, is the same rotation as pitch 60,
                // yaw 180, roll 180, so the angles themselves cannot be compared.
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                ASSERT_TRUE(InCircle(e));
                // A fatal assertion ends the test at the first bad triple, instead of reporting
                // hundreds from the grid.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "set " << Vector3(x, y, z).ToString();
            }
}

TEST(MathQuaternion, GimbalPolesStayValidRotations) {
    // Pitch straight up or down, written in several ways, and a ten-thousandth of a degree to each
    // side of it.
    const std::vector<Vector3> poles = {{90, 30, 0},   {90, 0, 30},      {90, 40, 25},    {270, 45, 10},
                                        {-90, 10, 20}, {90.0001f, 5, 5}, {89.9999f, 5, 5}};
    for (Vector3 set : poles) {
        SCOPED_TRACE(set.ToString());
        Quaternion q = Quaternion::Euler(set);
        Vector3 e = q.EulerAngles();
        EXPECT_TRUE(InCircle(e));
        // Near a pole the sine of the pitch can round to just past 1, and an arcsine of that would
        // be NaN.
        EXPECT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f));
    }
    // At the pole the roll folds into the yaw.
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(90, 30, 0).EulerAngles(), {90, 30, 0}));
    // With pitch at 90, a roll turns about the same vertical line as yaw but the other way, so yaw
    // reads 0 - 30 = -30, which is 330, and roll reads 0.
    EXPECT_TRUE(AnglesNear(Quaternion::Euler(90, 0, 30).EulerAngles(), {90, 330, 0}));
}

TEST(MathQuaternion, SetEulerAnglesMatchesEuler) {
    Quaternion q;
    q.SetEulerAngles({15, 25, 35});
    // Quaternion equality is sensitive to sign, so both routes must yield the same one of the two
    // possible quaternions.
    EXPECT_TRUE(q == Quaternion::Euler(15, 25, 35));
}

TEST(MathQuaternion, RotatesVectors) {
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(-90, Vector3::Up()) * Vector3::Forward(), Vector3::Left()));
    // A third of a turn about the diagonal cycles the axes; the axis need not be unit length.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(120, {2, 2, 2}) * Vector3::Right(), Vector3::Up()));
    EXPECT_TRUE(Near(Quaternion::Identity() * Vector3(1, 2, 3), {1, 2, 3}));
    // A zero axis has no direction to turn about, so the result is no rotation, whatever the
    // angle.
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::Zero()) == Quaternion::Identity());

    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    Vector3 v(0.3f, -1.2f, 2.5f);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));  // b applies first
    // A rotation must keep length; drift here would mean the quaternion is not of unit length.
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-5f);
}

TEST(MathQuaternion, AngleAxisRoundTrip) {
    // The axes are of unit length, since the axis read back is compared with them directly. The
    // 300 degree case must return as 300, not as 60 about the opposite axis.
    struct Case {
        float degrees;
        Vector3 axis;
    };
    for (Case c :
         {Case{45, {0, 1, 0}}, Case{170, {1, 0, 0}}, Case{10, {0.6f, 0, 0.8f}}, Case{300, {0, 0, 1}}}) {
        float degrees;
        Vector3 axis;
        Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        EXPECT_TRUE(Near(axis, c.axis));
    }
    // Starting at -1 shows that the call really writes the angle. No turn has no axis of its own,
    // yet callers still get one of unit length.
    float degrees = -1;
    Vector3 axis;
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-6f);
}

TEST(MathQuaternion, LookRotationPointsForwardAlongDirection) {
    // None is exactly vertical, because the roll check below needs a cross product with world up
    // that is not zero. The last one comes close to straight down.
    const std::vector<Vector3> directions = {{0, 0, 1}, {1, 0, 0},      {0, 0, -1},
                                             {1, 1, 1}, {-3, 0.5f, -2}, {0, -1, 0.01f}};
    for (Vector3 d : directions) {
        SCOPED_TRACE(d.ToString());
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized()));
        Vector3 up = q * Vector3::Up();
        // No roll: the local up lies in the plane of the direction and world up, on its upper side.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-5f);
        EXPECT_GE(up.y, 0.0f);
    }
    EXPECT_TRUE(AnglesNear(Quaternion::LookRotation(Vector3::Back()).EulerAngles(), {0, 180, 0}));
    // Forward is unchanged here, so the up hint alone decides the roll and local up must land on
    // it.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
                     Vector3::Right()));
    // Degenerate inputs still give unit rotations.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
    // Looking along the default up leaves the hint parallel to the direction, so the sideways axis
    // has to come from elsewhere. Only the direction and unit length are checked, not the roll.
    Quaternion up = Quaternion::LookRotation(Vector3::Up());
    EXPECT_TRUE(Near(up * Vector3::Forward(), Vector3::Up()));
    EXPECT_NEAR(Quaternion::Dot(up, up), 1.0f, 1e-5f);
}

TEST(MathQuaternion, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vector3 from, to;
    };
    // The opposite pairs have a zero cross product and endless possible half-turn axes, so the
    // test checks only where the start direction lands. Lengths differ too, as in 2 against 5, and
    // must not matter.
    const std::vector<Case> cases = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {0, 0, 1}},
                                     {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
                                     {{0, 2, 0}, {0, -5, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(MathQuaternion, InverseAngleAndEquality) {
    Quaternion q = Quaternion::Euler(20, 70, -30);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The half angles are 175 and 5, so the dot product is cos 170, which is negative. Its sign
    // has to be ignored to get 20 rather than 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
    // Exactly 0 is required, although a dot product rounded to just under 1 would give a small
    // angle through the arccosine.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);

    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == negated);  // same rotation, but the equality is on the quaternion itself
    EXPECT_TRUE(q != negated);
    // A roll change of 0.01 degrees lowers the dot product from 1 by about 4e-9 and counts as
    // equal; a whole degree lowers it by about 4e-5 and does not.
    EXPECT_TRUE(q == Quaternion::Euler(20, 70, -30.01f));
    EXPECT_FALSE(q == Quaternion::Euler(20, 70, -31));
    EXPECT_TRUE(Quaternion(0, 0, 0, 2).Normalized() == Quaternion::Identity());
    // There is no length to divide by, so normalising falls back to the identity instead of
    // producing NaN.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).Normalized() == Quaternion::Identity());
}

TEST(MathQuaternion, InterpolationTakesTheShortArcAndClamps) {
    Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Clamped forms hold t between 0 and 1, so 2 ends at b and -1 at a; the unclamped one carries
    // on to 2 * 90 = 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Both methods agree at the halfway point by symmetry; at other values of t a normalised
    // linear blend drifts from the even turn.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // 350 -> 10 goes through 0, not through 180, whichever sign the quaternions carry.
    Quaternion from = Quaternion::Euler(0, 350, 0), to = Quaternion::Euler(0, 10, 0);
    // The dot product of from and to is negative, and with the negated copy it is positive, so the
    // next two checks cover both signs.
    Quaternion toNegated(-to.x, -to.y, -to.z, -to.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, toNegated, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::Identity()));
}

TEST(MathQuaternion, RotateTowardsStepsByAtMostMaxDegrees) {
    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    // A limit of 30 covers a third of the 90 degree gap and leaves 60; a limit of 200 is more than
    // the gap and must stop at the target.
    Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
}

TEST(MathQuaternion, TextAndIndexing) {
    EXPECT_EQ(Quaternion::Identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    // Rounding applies to each component, so -0.26 prints as -0.3.
    EXPECT_EQ(Quaternion(0.5f, -0.26f, 0, 1).ToString("F1"), "(0.5, -0.3, 0.0, 1.0)");
    Quaternion q(1, 2, 3, 4);
    EXPECT_EQ(q[3], 4.0f);
    // Valid indices are 0 to 3, in the order x, y, z, w.
    EXPECT_THROW(q[4], IndexOutOfRangeException);
}

}  // namespace
}  // namespace engine
