/*
 * Pins down what a ray reports and when changes to the scene reach it. Tests build colliders with
 * the fixture, cast, and read collider, distance, point and normal from the hit. Casts that follow
 * a move, resize or switch run without a frame in between, while deferred destruction needs
 * runner.Step() first. Expected distances come from centre and half size: a unit box centred at z
 * = 5 is hit 4.5 from the origin.
 */
#include <cmath>
#include <optional>

#include "engine/base/Exceptions.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class Raycast : public PhysicsTest {};

struct RayCase {
    const char* label;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    LayerMask mask;
    const char* expected;  // name of the hit object, nullptr for no hit
    float distance;
    Vector3 normal;
};

TEST_F(Raycast, FindsTheNearestColliderOnTheMaskLayersWithinTheMaximumDistance) {
    // Along +z from the origin the faces are met at 1.5 (dirt), 4.5 (near) and 9.5 (far); cut
    // stands aside at x = 3, so the rays along x = 0 miss it.
    Box("near", {0, 0, 5}, Vector3::One(), kToothLayer);
    Box("far", {0, 0, 10}, Vector3::One(), kToothLayer);
    Sphere("dirt", {0, 0, 2}, 0.5f, kDirtLayer);
    Box("cut", {3, 0, 5}, Vector3::One(), kCuttingLayer);
    const LayerMask tooth = LayerMask::GetMask({"Tooth"});
    const LayerMask cutting = LayerMask::GetMask({"Cutting"});
    const float inf = Mathf::Infinity;

    const RayCase cases[] = {
        {"passes above everything", {0, 5, 0}, {0, 0, 1}, inf, LayerMask::All(), nullptr, 0, {}},
        {"only other layers on the line", {0, 0, 0}, {0, 0, 1}, inf, cutting, nullptr, 0, {}},
        {"nearer of two teeth", {0, 0, 0}, {0, 0, 1}, inf, tooth, "near", 4.5f, {0, 0, -1}},
        {"every layer: the dirt comes first",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         LayerMask::All(),
         "dirt",
         1.5f,
         {0, 0, -1}},
        {"max distance stops short of the face", {0, 0, 0}, {0, 0, 1}, 4.49f, tooth, nullptr, 0, {}},
        {"max distance just past the face", {0, 0, 0}, {0, 0, 1}, 4.51f, tooth, "near", 4.5f, {0, 0, -1}},
        {"between the teeth, looking on", {0, 0, 7}, {0, 0, 1}, inf, tooth, "far", 2.5f, {0, 0, -1}},
        {"between the teeth, looking back", {0, 0, 7}, {0, 0, -1}, inf, tooth, "near", 1.5f, {0, 0, 1}},
        {"starting inside a tooth sees only the next",
         {0, 0, 5},
         {0, 0, 1},
         inf,
         tooth,
         "far",
         4.5f,
         {0, 0, -1}},
        {"direction need not be unit", {3, 0, 0}, {0, 0, 7}, inf, cutting, "cut", 4.5f, {0, 0, -1}},
        {"from the side", {-4, 0, 5}, {1, 0, 0}, 10, tooth, "near", 3.5f, {-1, 0, 0}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, LayerMask::All(), nullptr, 0, {}},
        {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, LayerMask::All(), nullptr, 0, {}},
        {"negative distance", {0, 0, 0}, {0, 0, 1}, -5, LayerMask::All(), nullptr, 0, {}},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, inf, LayerMask(0), nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        Ray ray;
        // The fields are filled directly so that the direction reaches the query as written,
        // including the zero vector.
        ray.origin = c.origin;
        ray.direction = c.direction;  // unnormalised on purpose in one case
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!c.expected) continue;
        ASSERT_TRUE(hit.collider);
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Distances are in world units whatever the direction's length: for (0, 0, 7) and 4.5 the
        // point is at z = 4.5, not 31.5.
        const Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 1e-4f) << hit.point.ToString("F5");
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-4f) << hit.normal.ToString("F5");
    }
}

TEST_F(Raycast, SeesObjectsMovedThisFrameAndChildrenOfMovedParents) {
    BoxCollider* box = Box("tooth", {0, 0, 5}, Vector3::One(), kToothLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));

    box->GetTransform()->SetPosition({10, 0, 5});  // no frame runs in between
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    GameObject* jaw = Object("jaw", {0, 0, 0}, 0);
    // Passing true keeps the world placement, so the box stays at (10, 0, 5) and the jaw's move
    // then lifts it to y = 3.
    box->GetTransform()->SetParent(jaw->GetTransform(), true);
    jaw->GetTransform()->SetPosition({0, 3, 0});
    EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit));
    ASSERT_TRUE(Physics::Raycast(Ray({10, 3, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider.Get(), box);

    // Scaling the parent scales the collider and its offset: the box, now twice as large, sits at (20, 3,
    // 10).
    jaw->GetTransform()->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast(Ray({20, 3, 0}, {0, 0, 1}), hit));
    // The local z of 5 doubles to 10 and the half size to 1, so the front face is at 9; y stays 3
    // because the box has no vertical offset from the jaw to scale.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
}

TEST_F(Raycast, InactiveObjectsAndDisabledCollidersAreInvisible) {
    GameObject* parent = Object("head", {0, 0, 0}, 0);
    BoxCollider* box = Box("tooth", {0, 0, 5}, Vector3::One(), kToothLayer);
    box->GetTransform()->SetParent(parent->GetTransform(), true);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(ray));

    box->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    // The box's own active flag stays on; an inactive ancestor alone is enough to hide it.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    parent->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    // A disabled collider leaves the world altogether, rather than being filtered out during the
    // query.
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 0);
    // Moved while switched off: it comes back where it is now.
    box->GetTransform()->SetPosition({0, 0, 8});
    box->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // 8 - 0.5; a placement remembered from before the switch would give 4.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
}

TEST_F(Raycast, ALayerChangeCountsAtOnce) {
    BoxCollider* piece = Box("piece", {0, 0, 5}, Vector3::One(), kDirtLayer);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    const LayerMask dirt = LayerMask::GetMask({"DirtParts"});
    ASSERT_TRUE(Physics::Raycast(ray, Mathf::Infinity, dirt));
    piece->GetGameObject()->SetLayer(0);
    EXPECT_FALSE(Physics::Raycast(ray, Mathf::Infinity, dirt));
    EXPECT_TRUE(Physics::Raycast(ray, Mathf::Infinity, LayerMask::Of(0)));
    piece->GetGameObject()->SetLayer(kDirtLayer);
    EXPECT_TRUE(Physics::Raycast(ray, Mathf::Infinity, dirt));
}

TEST_F(Raycast, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    // Layer 2 is left out by the default mask. This box stands nearer, at 2.5 against 5.5, so it
    // would win if the mask let it through, as the second cast shows.
    Box("ignored", {0, 0, 3}, Vector3::One(), 2);
    Box("seen", {0, 0, 6}, Vector3::One(), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->Name(), "seen");
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, Mathf::Infinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->Name(), "ignored");
}

TEST_F(Raycast, DestroyedObjectsLeaveTheWorld) {
    BoxCollider* box = Box("tooth", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    Destroy(box->GetGameObject());
    EXPECT_TRUE(Physics::Raycast(ray)) << "destruction waits for the end of the frame";
    runner.Step();
    EXPECT_FALSE(Physics::Raycast(ray));
    // hit was filled before the destruction, so its collider must work as a handle that notices
    // the loss, not as a plain pointer.
    EXPECT_FALSE(hit.collider) << "a kept hit reads empty once its collider is gone";
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 0);

    BoxCollider* other = Box("other", {0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(ray));
    // Takes the component alone, not its object; the collider leaves the world at once, with no
    // Step.
    DestroyImmediate(other);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 0);
}

TEST_F(Raycast, AnEndlessRayReachesFarObjects) {
    Box("far", {0, 0, 5000});
    // Set 40 units above the origin, off the line of the ray, so only the distant box can be hit.
    Box("near", {0, 40, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->Name(), "far");
    // Near 5000 neighbouring floats are about 0.0005 apart, so the 1e-4 tolerance used elsewhere
    // would be finer than one step.
    EXPECT_NEAR(hit.distance, 4999.5f, 1e-2f);
}

TEST_F(Raycast, CopiesMadeByInstantiateJoinTheWorld) {
    BoxCollider* original = Box("tooth", {0, 0, 5}, {2, 2, 2}, kToothLayer);
    GameObject* copy = Instantiate(*original->GetGameObject(), Vector3(10, 0, 5), Quaternion::Identity());
    auto* copyBox = copy->GetComponent<BoxCollider>();
    ASSERT_NE(copyBox, nullptr);
    EXPECT_EQ(PhysicsWorld::Current().ColliderCount(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}), hit, 100, LayerMask::Of(kToothLayer)));
    EXPECT_EQ(hit.collider.Get(), copyBox);
    // The copied size of 2 puts the front face at 5 - 1 = 4; the default unit size would give 4.5.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f) << "the copy keeps the size";
}

TEST_F(Raycast, HitsEachKindOfShapeOnItsSurface) {
    // A box turned 45 degrees about y shows an edge to the ray.
    Box("rotated", {0, 0, 5})->GetTransform()->SetEulerAngles({0, 45, 0});
    auto* sphere = Sphere("sphere", {10, 0, 5}, 1.0f);
    sphere->GetTransform()->SetLocalScale({1, 3, 2});  // the largest scale component scales the radius
    auto* capsule = Object("capsule", {20, 0, 5}, 0)->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // along z: the ray meets a cap
    capsule->SetHeight(4);
    capsule->SetRadius(0.5f);
    auto* mesh = Object("mesh", {30, 0, 5}, 0)->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(CubeMesh());
    auto* hull = Object("hull", {40, 0, 5}, 0)->AddComponent<MeshCollider>();
    hull->SetSharedMesh(CubeMesh());
    hull->SetConvex(true);
    hull->GetTransform()->SetLocalScale({1, 1, 4});

    // Each distance is 5 less the reach toward the ray: rotated box sqrt(0.5), sphere 1 * 3,
    // capsule half its height of 4, mesh 0.5, hull 0.5 * 4.
    struct {
        float x;
        const char* name;
        float distance;
    } cases[] = {
        {0, "rotated", 5 - std::sqrt(0.5f)},
        {10, "sphere", 2},
        {20, "capsule", 3},
        {30, "mesh", 4.5f},
        {40, "hull", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({c.x, 0, 0}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.collider->Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.Magnitude(), 1.0f, 1e-4f);
        // The ray meets the rotated box on an edge, where two faces join, so the checks ask for
        // unit length and a direction toward the ray, not one exact normal.
        EXPECT_LT(hit.normal.z, 0.0f) << "the normal faces the ray";
    }
}

TEST_F(Raycast, TriangleMeshesAreOneSided) {
    auto* mesh = Object("mesh", {0, 0, 5}, 0)->AddComponent<MeshCollider>();
    mesh->SetSharedMesh(CubeMesh());
    RaycastHit hit;
    // From inside the cube every face is seen from its back.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit));
    // From outside the same mesh can be hit: the face turned to the ray is at z = 5.5, so the ray
    // from 10 travels 4.5 and meets a normal of +z.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-4f);
}

TEST_F(Raycast, ChangedSizesAndMeshesAreSeenByTheNextQuery) {
    BoxCollider* box = Box("tooth", {0, 0, 5});
    RaycastHit hit;
    box->SetSize({4, 4, 4});
    // x = 1.5 lies outside the default box but inside one of half size 2, so a hit proves the new
    // size is in use; its face is at 5 - 2 = 3.
    ASSERT_TRUE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    box->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(Ray({1.5f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

    auto* mesh = Object("mesh", {10, 0, 5}, 0)->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1}))) << "no mesh, nothing to hit";
    mesh->SetSharedMesh(CubeMesh());
    EXPECT_TRUE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1})));
}

TEST_F(Raycast, CollisionMeshRejectsBadTriangles) {
    // Two indices do not make a whole triangle.
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}), ArgumentException);
    // With three vertices the valid indices are 0 to 2, so 3 is one past the end and -1 in the
    // next case is below the range.
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}), ArgumentException);
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, -1, 2}), ArgumentException);
    EXPECT_NO_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}));
}

}  // namespace
}  // namespace engine::testing
