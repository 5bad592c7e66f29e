/*
 * Checks boxes, rectangles, planes and rays with shapes small enough to work out by hand. Several
 * tests change one object step by step, so the order of their statements matters and each
 * expectation builds on the calls before it. Vector results are compared through Near with a small
 * tolerance, while edge rules such as touching faces use exact values. The transformed box is also
 * checked against a second computation from its eight corners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestHelpers.h"

namespace engine {
namespace {

using testing::Near;

TEST(MathBounds, EncapsulateGrowsToIncludePointsAndBoxes) {
    // The constructor takes the centre and the full size, so this box runs from -1 to 1 on each
    // axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(Near(b.Min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));
    // The centre moves with the growth: x now spans -1 to 3, so its middle is 1.
    EXPECT_TRUE(Near(b.center, {1, 0, 0}));
    b.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));
    // This box spans y from -5.5 to -4.5, so only the lower y face moves.
    b.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.Min(), {-1, -5.5f, -1}));
    EXPECT_TRUE(Near(b.Max(), {3, 1, 1}));

    // A default box is a point at the origin, so the origin stays inside.
    Bounds fromPoint;
    fromPoint.Encapsulate(Vector3(2, 4, 6));
    EXPECT_TRUE(Near(fromPoint.Size(), {2, 4, 6}));

    // Expand adds to the full size, half on each side: 2 moves the maximum from (3, 1, 1) to (4,
    // 2, 2). The vector form does the same per axis, so z gains 2.
    b.Expand(2);
    EXPECT_TRUE(Near(b.Max(), {4, 2, 2}));
    b.Expand(Vector3(0, 0, 4));
    EXPECT_TRUE(Near(b.Max(), {4, 2, 4}));
    b.SetMinMax({0, 0, 0}, {1, 2, 3});
    EXPECT_TRUE(Near(b.extents, {0.5f, 1, 1.5f}));
    EXPECT_TRUE(b == Bounds({0.5f, 1, 1.5f}, {1, 2, 3}));
    EXPECT_EQ(b.ToString(), "Center: (0.50, 1.00, 1.50), Extents: (0.50, 1.00, 1.50)");
}

TEST(MathBounds, ContainmentDistanceAndOverlap) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces count
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    // Each axis is clamped on its own: 5 goes to 1, 0.5 stays and -3 goes to -1. An inside point
    // is its own closest point.
    EXPECT_TRUE(Near(b.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_TRUE(Near(b.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}));
    // The closest point is (1, 1, 0), so the squared distance is 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 5, 0}), 25.0f);
    EXPECT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    // The second box starts at x = 2.1 - 1 = 1.1, just past the face at 1.
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
}

TEST(MathBounds, IntersectRay) {
    Bounds box({0, 0, 5}, {2, 2, 2});  // z from 4 to 6
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distances are in world units along the normalised direction. In the slanted case x enters at
    // parameter 2/3 and z at 4/5; the later one counts, and 0.8 times the direction length of
    // 5.830952 gives 4.664762.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 1}, true, 4},        // straight in
        {{0, 0, 10}, {0, 0, -1}, true, 4},      // from the far side
        {{0, 0, 0}, {0, 0, -1}, false, 0},      // box behind the origin
        {{0, 2, 0}, {0, 0, 1}, false, 0},       // parallel, outside the y slab
        {{0.5f, 0.5f, 0}, {0, 0, 1}, true, 4},  // parallel, inside the slabs
        {{0, 0, 5}, {1, 0, 0}, true, 0},        // starts inside
        {{-3, 0, 5}, {1, 0, 0}, true, 2},
        {{-3, 0, 0}, {3, 0, 5}, true, 4.664762f},  // slanted: the z face is reached last
        {{-3, 3, 0}, {1, 0, 1}, false, 0},         // passes beside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.ToString() + " along " + c.direction.ToString());
        float distance = -1;
        EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        // On a miss the distance is not checked, so callers should look at the return value first.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(MathBounds, TransformedIsTheBoxAroundTheMovedCorners) {
    Bounds local({1, 0, 0}, {2, 2, 2});
    Bounds moved = Bounds::Transformed(local, Matrix4x4::Translate({0, 5, 0}));
    EXPECT_TRUE(moved == Bounds({1, 5, 0}, {2, 2, 2}));

    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 3, 1});
    Bounds turned = Bounds::Transformed(local, m);
    const float r2 = 1.41421356f;
    // Turned by 45 degrees about y, the half sizes 1 and 1 add up to cos 45 + sin 45 = 1.414 on x
    // and z. The y half size is scaled by 3.
    EXPECT_TRUE(Near(turned.extents, {r2, 3, r2}));
    EXPECT_TRUE(Near(turned.center, m.MultiplyPoint3x4(local.center)));
    // Every corner of the local box lands inside, and some touch each face.
    Vector3 lo = local.Min(), hi = local.Max();
    // Starts from a real corner with zero size. A default box would pull the origin into the
    // result.
    Bounds corners(m.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the high or low side per axis, so 0 to 7 visits all eight
        // corners.
        Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        corners.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    // Equality shows that the result is the tightest box, not merely one that is large enough.
    EXPECT_TRUE(corners == turned);
}

TEST(MathRect, EdgesContainmentAndOverlap) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_TRUE(Near(r.Center(), {3, 5}));
    EXPECT_TRUE(r.Contains({1, 2}));   // minimum edges inclusive
    EXPECT_FALSE(r.Contains({5, 3}));  // maximum edges exclusive
    EXPECT_FALSE(r.Contains({3, 8}));
    EXPECT_TRUE(r.Contains({4.99f, 7.99f}));
    EXPECT_TRUE(r.Overlaps(Rect(4, 7, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 3, 3)));  // sharing an edge only

    // Covers the same area as r, but with negative sizes. Such a rectangle contains nothing unless
    // the second argument allows inverted sizes.
    Rect flipped(5, 8, -4, -6);
    EXPECT_FALSE(flipped.Contains({3, 5}));
    EXPECT_TRUE(flipped.Contains({3, 5}, true));

    Rect moved = r;
    moved.SetXMin(0);  // the right edge stays
    EXPECT_EQ(moved.XMax(), 5.0f);
    EXPECT_EQ(moved.width, 5.0f);
    // The opposite edge stays at 2, so the height becomes 10 - 2 = 8.
    moved.SetYMax(10);
    EXPECT_EQ(moved.y, 2.0f);
    EXPECT_EQ(moved.height, 8.0f);
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_NE(Rect::MinMaxRect(1, 2, 5, 9), r);

    // 1 + 0.5 * 4 = 3 and 2 + 0.25 * 6 = 3.5.
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {0.5f, 0.25f}), {3, 3.5f}));
    EXPECT_TRUE(Near(Rect::NormalizedToPoint(r, {2, -1}), {5, 2}));  // clamped
    EXPECT_TRUE(Near(Rect::PointToNormalized(r, {3, 3.5f}), {0.5f, 0.25f}));
    EXPECT_EQ(r.ToString(), "(x:1.00, y:2.00, width:4.00, height:6.00)");
}

TEST(MathPlaneAndRay, RaycastSidesAndClosestPoint) {
    Ray ray({1, 5, 1}, {0, -10, 0});
    EXPECT_TRUE(Near(ray.direction, Vector3::Down()));  // normalised
    // Distance counts along the unit direction, so 2 moves from y = 5 to y = 3 although the given
    // direction had length 10.
    EXPECT_TRUE(Near(ray.GetPoint(2), {1, 3, 1}));

    Plane ground(Vector3::Up() * 3, Vector3(0, 1, 0));  // y = 1, normal normalised
    EXPECT_TRUE(Near(ground.normal, Vector3::Up()));
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(ray, enter));
    EXPECT_NEAR(enter, 4.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel
    // A parallel ray also resets the distance to 0, replacing the 4 from the hit above.
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // pointing away
    // A plane behind the ray returns false but still reports the signed distance, 1 - 5 = -4.
    EXPECT_NEAR(enter, -4.0f, 1e-5f);

    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, 4, 7}), 3.0f);
    // Distances are signed: points on the far side of the normal are negative, here -1 - 1 = -2.
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, -1, 7}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({3, 9, -2}), {3, 1, -2}));
}

}  // namespace
}  // namespace engine
