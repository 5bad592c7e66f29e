#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Queries sync only the transforms that moved since the last query; these cases are the ways a move can
// reach a collider without its own transform being set.
class MovedSync : public PhysicsTest {
protected:
    static bool HitsAt(Vector3 origin, const Collider* expected) {
        RaycastHit hit;
        return Physics::Raycast(Ray(origin, {0, 0, 1}), hit) && hit.collider.Get() == expected;
    }
};

TEST_F(MovedSync, AGrandchildFollowsAncestorsMovedTwiceWithoutARead) {
    GameObject* head = Object("head", {0, 0, 0}, 0);
    GameObject* jaw = Object("jaw", {0, 0, 0}, 0, head->GetTransform());
    BoxCollider* tooth = Box("tooth", {0, 0, 5});
    tooth->GetTransform()->SetParent(jaw->GetTransform(), true);
    ASSERT_TRUE(HitsAt({0, 0, 0}, tooth));

    head->GetTransform()->SetPosition({3, 0, 0});
    jaw->GetTransform()->SetLocalPosition({0, 2, 0});  // the tooth's placement was not read in between
    head->GetTransform()->SetPosition({4, 0, 0});
    EXPECT_FALSE(HitsAt({0, 0, 0}, tooth)) << "no stale box where it was";
    EXPECT_FALSE(HitsAt({3, 2, 0}, tooth));
    EXPECT_TRUE(HitsAt({4, 2, 0}, tooth));

    // Re-parented keeping local values: the world placement changes with no setter on the tooth itself.
    GameObject* other = Object("other", {10, 0, 0}, 0);
    tooth->GetTransform()->SetParent(other->GetTransform(), false);
    EXPECT_TRUE(HitsAt({10, 0, 0}, tooth));
    EXPECT_FALSE(HitsAt({4, 2, 0}, tooth));
}

TEST_F(MovedSync, EveryColliderOfAMovedObjectFollowsAndUnmovedOnesStay) {
    BoxCollider* box = Box("pair", {0, 0, 5});
    auto* sphere = box->GetGameObject()->AddComponent<SphereCollider>();
    sphere->SetCenter({0, 5, 0});
    BoxCollider* still = Box("still", {20, 0, 5});
    ASSERT_TRUE(HitsAt({0, 5, 0}, sphere));

    box->GetTransform()->SetPosition({-10, 0, 5});
    EXPECT_TRUE(HitsAt({-10, 0, 0}, box));
    EXPECT_TRUE(HitsAt({-10, 5, 0}, sphere));
    EXPECT_FALSE(HitsAt({0, 5, 0}, sphere));
    EXPECT_TRUE(HitsAt({20, 0, 0}, still));
}

TEST_F(MovedSync, AnObjectDestroyedAfterItMovedLeavesNoStaleCollider) {
    BoxCollider* gone = Box("gone", {0, 0, 5});
    BoxCollider* kept = Box("kept", {5, 0, 5});
    ASSERT_TRUE(HitsAt({0, 0, 0}, gone));
    gone->GetTransform()->SetPosition({5, 0, 3});  // now in front of the kept one
    kept->GetTransform()->SetPosition({5, 0, 8});
    DestroyImmediate(gone->GetGameObject());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({5, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->Name(), "kept");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
}

TEST_F(MovedSync, AFallingBodysColliderIsFoundWhereTheBodyWroteItsPlacement) {
    BoxCollider* piece = Box("piece", {0, 10, 5});
    piece->GetGameObject()->AddComponent<Rigidbody>();
    for (int i = 0; i < 25; ++i) runner.Step(0.02f);
    const float y = piece->GetTransform()->Position().y;
    ASSERT_LT(y, 9.0f) << "the body fell";
    EXPECT_TRUE(HitsAt({0, y, 0}, piece));
    EXPECT_FALSE(HitsAt({0, 10, 0}, piece));
}

}  // namespace
}  // namespace engine::testing
