/*
 * Checks the 4x4 matrix by building transforms from known parts and comparing the results with
 * values worked out another way. One shared table of translation, Euler angles and scale drives
 * the composition, inverse and decomposition tests, so a new row is tried in all three. Smaller
 * tests then pin down storage order, projection, look-at and the test for a valid transform. The
 * tests share only constant data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f) {
    // Stops at the first element that differs by more than the absolute tolerance and prints both
    // matrices, so a failure shows the whole picture.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a.Get(r, c) - b.Get(r, c)) > tolerance)
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << "): " << a.Get(r, c)
                                                     << " vs " << b.Get(r, c) << "\n"
                                                     << a.ToString() << "vs\n"
                                                     << b.ToString();
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vector3 t;
    // Degrees, turned about Z, then X, then Y.
    Vector3 euler;
    Vector3 s;
};

// From the identity to uneven scale, a pitch of 90, and last a mirrored x. A new row with a
// negative x scale skips the direct comparison of parts in the decomposition test.
const std::vector<TrsCase> kTrsCases = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},          {{1, 2, 3}, {0, 90, 0}, {2, 1, 1}},
    {{-5, 0.5f, 8}, {30, 45, 60}, {1, 2, 3}},   {{0, -3, 0}, {90, 10, 0}, {0.5f, 0.5f, 0.5f}},
    {{10, 20, 30}, {-20, 200, 15}, {-1, 2, 1}},
};

TEST(MathMatrix, TrsScalesThenRotatesThenTranslates) {
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(c.t.ToString() + c.euler.ToString() + c.s.ToString());
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, r, c.s);
        EXPECT_TRUE(MatrixNear(m, Matrix4x4::Translate(c.t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(c.s)));
        // For the second case, (1, 0, 0) scales to (2, 0, 0), yaw 90 turns that to (0, 0, -2), and
        // the translation gives (1, 2, 1).
        for (Vector3 p : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(-2, 3, 0.5f)})
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.t + r * Vector3::Scale(c.s, p)));
        EXPECT_TRUE(Near(m.GetPosition(), c.t));
        EXPECT_TRUE(m.ValidTRS());
    }
}

TEST(MathMatrix, InverseUndoesTrs) {
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(c.t.ToString() + c.euler.ToString() + c.s.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        Matrix4x4 inv = m.Inverse();
        EXPECT_TRUE(MatrixNear(inv * m, Matrix4x4::Identity()));
        EXPECT_TRUE(MatrixNear(m * inv, Matrix4x4::Identity()));
        Vector3 p(0.7f, -1.3f, 2.9f);
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
    }
    // A zero scale flattens y, so the determinant is exactly 0 and no inverse exists; the zero
    // matrix is the agreed answer.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_TRUE(flat.Inverse() == Matrix4x4::Zero());
}

TEST(MathMatrix, DecomposesBackIntoTrs) {
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(c.t.ToString() + c.euler.ToString() + c.s.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.t, Quaternion::Euler(c.euler), c.s);
        Vector3 scale = m.LossyScale();
        Quaternion rotation = m.Rotation();
        // Rebuilding from the parts reproduces the matrix, mirrored cases included.
        EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(m.GetPosition(), rotation, scale), m));
        // A mirrored matrix does not tell which axis was flipped: a different rotation with the
        // sign on another axis gives the same matrix. Scale and rotation are therefore compared
        // one by one only without mirroring.
        if (c.s.x > 0) {
            EXPECT_TRUE(Near(scale, c.s));
            EXPECT_TRUE(SameRotation(rotation, Quaternion::Euler(c.euler)));
        }
    }
    EXPECT_LT(Matrix4x4::Scale({-2, 1, 1}).LossyScale().x, 0.0f);
}

TEST(MathMatrix, LayoutIsColumnMajorWithRowColumnAccess) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.Get(0, 3), 1.0f);
    // The array is indexed column first, the accessors row first: the y translation is row 1,
    // column 3, so it sits in m[3][1].
    EXPECT_EQ(t.m[3][1], 2.0f);
    EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(t.GetRow(2) == Vector4(0, 0, 1, 3));
    Matrix4x4 m = Matrix4x4::Identity();
    m.Set(1, 2, 7);
    EXPECT_EQ(m.m[2][1], 7.0f);
    EXPECT_EQ(m.Transpose().Get(2, 1), 7.0f);
    m.SetColumn(0, {4, 5, 6, 0});
    EXPECT_EQ(m.Get(2, 0), 6.0f);
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_FALSE(t.IsIdentity());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
    // With w = 1 the vector is a point and picks up the translation; with w = 0 it is a direction
    // and does not.
    EXPECT_TRUE(t * Vector4(0, 0, 0, 1) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(t * Vector4(0, 0, 1, 0) == Vector4(0, 0, 1, 0));
}

TEST(MathMatrix, MultiplyPointDividesWhile3x4AndVectorDoNot) {
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Vector3 p(1, 1, 1);
    EXPECT_TRUE(Near(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p)));      // affine: the same
    // Forward scales to (0, 0, 2), and yaw 90 swings it to the right.
    EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::Forward()), {2, 0, 0}));  // no translation

    Matrix4x4 proj = Matrix4x4::Perspective(90, 2, 1, 100);
    EXPECT_FALSE(proj.ValidTRS());
    // The view space looks down -Z: the near plane maps to depth -1, the far plane to +1.
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
    // 90 degrees vertical with aspect 2: the frustum edge at depth 10 is y = 10, x = 20.
    EXPECT_TRUE(Near(proj.MultiplyPoint({20, 10, -10}), {1, 1, proj.MultiplyPoint({0, 0, -10}).z}));
    // Left undivided, x is 20 / (2 * tan 45) = 10. The w here is 10, the depth, which is what
    // brings x to 1 in the check above.
    Vector3 undivided = proj.MultiplyPoint3x4({20, 10, -10});
    EXPECT_NEAR(undivided.x, 10.0f, 1e-4f);

    // The box corners must land on the corners of the -1 to 1 cube, with view depth again running
    // down -Z.
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({-4, -2, -10}), {-1, -1, 1}));
}

TEST(MathMatrix, LookAtPlacesForwardTowardsTheTarget) {
    // The offset is (3, 0, 4), of length 5, so five units forward reach the target exactly. It is
    // level, which is why up stays up.
    Vector3 from(1, 2, 3), to(4, 2, 7);
    Matrix4x4 look = Matrix4x4::LookAt(from, to, Vector3::Up());
    EXPECT_TRUE(Near(look.MultiplyPoint3x4(Vector3::Forward() * 5), to));
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::Up()), Vector3::Up()));
    EXPECT_TRUE(look.ValidTRS());
}

TEST(MathMatrix, ValidTrsRejectsShearAndProjectiveRows) {
    Matrix4x4 shear = Matrix4x4::Identity();
    // Column 1 becomes (0.5, 1, 0), no longer perpendicular to column 0, which no rotation with
    // scale along its own axes can produce.
    shear.Set(0, 1, 0.5f);
    EXPECT_FALSE(shear.ValidTRS());
    Matrix4x4 projective = Matrix4x4::Identity();
    // The bottom row of an affine transform is (0, 0, 0, 1); anything else makes w depend on the
    // point.
    projective.Set(3, 0, 0.1f);
    EXPECT_FALSE(projective.ValidTRS());
    EXPECT_TRUE(Matrix4x4::Identity().ValidTRS());
}

}  // namespace
}  // namespace engine
