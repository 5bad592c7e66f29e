/*
 * Checks the world-space box and the closest point that colliders report once their transforms are
 * turned, scaled, parented or switched off. Colliders come from the fixture's builders, are
 * adjusted through their transform or setters, and are read straight away with no frame run in
 * between. Expected values are worked out by hand from half sizes and scales.
 */
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class ColliderBounds : public PhysicsTest {};

// Compares the two corners by distance, so one tolerance covers the three axes together; the
// streamed text shows the whole box on failure.
void ExpectBounds(const Bounds& actual, Vector3 min, Vector3 max) {
    EXPECT_NEAR(Vector3::Distance(actual.Min(), min), 0.0f, 1e-4f) << actual.ToString();
    EXPECT_NEAR(Vector3::Distance(actual.Max(), max), 0.0f, 1e-4f) << actual.ToString();
}

TEST_F(ColliderBounds, FollowTheTransformOfEachShape) {
    // Turned 45 degrees about y, half sizes 1 (x) and 2 (z) both project to (1 + 2) / sqrt(2) on x and z.
    const float e = 3.0f / std::sqrt(2.0f);

    BoxCollider* box = Box("box", {1, 2, 3}, {2, 2, 4});
    box->GetTransform()->SetEulerAngles({0, 45, 0});
    ExpectBounds(box->Bounds(), {1 - e, 1, 3 - e}, {1 + e, 3, 3 + e});

    BoxCollider* offset = Box("offset", {0, 0, 0});
    // The centre is in local units, so the x scale doubles both it and the half size: 1 * 2 = 2,
    // plus or minus 0.5 * 2, gives 1 to 3.
    offset->SetCenter({1, 0, 0});
    offset->GetTransform()->SetLocalScale({2, 1, 1});
    ExpectBounds(offset->Bounds(), {1, -0.5f, -0.5f}, {3, 0.5f, 0.5f});

    SphereCollider* sphere = Sphere("sphere", {0, 5, 0}, 0.5f);
    // The largest scale component applies to the radius on each axis: 0.5 * 3 = 1.5, so x and z
    // grow although their own scale is 1.
    sphere->GetTransform()->SetLocalScale({1, 3, 1});
    ExpectBounds(sphere->Bounds(), {-1.5f, 3.5f, -1.5f}, {1.5f, 6.5f, 1.5f});

    auto* capsule = Object("capsule", {0, 0, 0}, 0)->AddComponent<CapsuleCollider>();
    capsule->SetHeight(4);
    capsule->SetRadius(0.5f);
    capsule->GetTransform()->SetEulerAngles({0, 0, 90});  // y axis turned onto x
    ExpectBounds(capsule->Bounds(), {-2, -0.5f, -0.5f}, {2, 0.5f, 0.5f});

    auto* mesh = Object("mesh", {0, 0, 10}, 0)->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(CubeMesh());
    mesh->GetTransform()->SetLocalScale({2, 2, 2});
    ExpectBounds(mesh->Bounds(), {-1, -1, 9}, {1, 1, 11});
}

TEST_F(ColliderBounds, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    BoxCollider* box = Box("box", {0, 0, 10}, {2, 2, 2});
    box->GetTransform()->SetEulerAngles({0, 45, 0});
    SphereCollider* sphere = Sphere("sphere", {10, 0, 0}, 1.0f);
    auto* capsule = Object("capsule", {20, 0, 0}, 0)->AddComponent<CapsuleCollider>();
    capsule->SetHeight(4);  // radius 0.5: inner segment from y = -1.5 to 1.5, tips at -2 and 2
    auto* mesh = Object("mesh", {30, 0, 0}, 0)->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(CubeMesh());

    // The face row relies on the same turn: (3, 0, 13) lies straight out from a face one unit from
    // the centre, giving an offset of d / 2 on x and z.
    const float d = std::sqrt(2.0f);  // the box's corner, turned onto the x axis
    const struct {
        const char* label;
        const Collider* collider;
        Vector3 point;
        Vector3 expected;
    } cases[] = {
        {"box corner", box, {5, 0, 10}, {d, 0, 10}},
        {"box face", box, {3, 0, 13}, {d / 2, 0, 10 + d / 2}},
        {"inside the box", box, {0.5f, 0.5f, 10}, {0.5f, 0.5f, 10}},
        {"sphere", sphere, {10, 5, 0}, {10, 1, 0}},
        {"inside the sphere", sphere, {10.2f, 0, 0}, {10.2f, 0, 0}},
        {"capsule side", capsule, {23, 0.5f, 0}, {20.5f, 0.5f, 0}},
        {"capsule end", capsule, {20, 9, 0}, {20, 2, 0}},
        {"mesh, by its bounds", mesh, {30, 0, 5}, {30, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Vector3 p = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(Vector3::Distance(p, c.expected), 0.0f, 1e-4f) << p.ToString("F4");
    }
}

TEST_F(ColliderBounds, AreKnownWhileSwitchedOffAndFollowParents) {
    GameObject* parent = Object("parent", {0, 0, 0}, 0);
    BoxCollider* box = Box("box", {1, 0, 0});
    box->GetTransform()->SetParent(parent->GetTransform(), true);
    // Parenting kept the box at (1, 0, 0), so this lifts it to (1, 10, 0) without a setter on the
    // box itself.
    parent->GetTransform()->SetPosition({0, 10, 0});
    box->SetEnabled(false);
    ExpectBounds(box->Bounds(), {0.5f, 9.5f, -0.5f}, {1.5f, 10.5f, 0.5f});
}

}  // namespace
}  // namespace engine::testing
