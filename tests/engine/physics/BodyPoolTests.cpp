// Unsimulated bodies waiting in a scene and the pool of Bullet bodies the world keeps for them.

#include "engine/core/Time.h"
#include "engine/physics/BulletAllocator.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Holds every block waiting on the process allocator's lists while it lives, so that what runs meanwhile
// finds them empty (as after other objects of a new scene took them).
class DrainedLists {
public:
    DrainedLists() {
        BulletAllocator& memory = BulletAllocator::Process();
        for (int c = 0; c < BulletAllocator::kClassCount; ++c) {
            const std::size_t size = BulletAllocator::ClassSize(c);
            for (int n = memory.FreeBlocks(size); n > 0; --n) held.push_back(memory.Allocate(size));
        }
    }
    ~DrainedLists() {
        for (void* block : held) BulletAllocator::Process().Free(block);
    }
    DrainedLists(const DrainedLists&) = delete;
    DrainedLists& operator=(const DrainedLists&) = delete;

private:
    std::vector<void*> held;
};

class BodyPoolTest : public PhysicsTest {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsWorld& World() { return PhysicsWorld::Current(); }

    // A ball with a body that waits unsimulated.
    static Rigidbody* WaitingBall(const std::string& name, Vector3 position, float radius = 0.1f) {
        SphereCollider* sphere = Sphere(name, position, radius);
        return sphere->GetGameObject()->AddComponent<Rigidbody>(false);
    }
    // More bodies than any other test here, waiting to be let go together in two layers over a floor and a
    // mesh, the upper one landing in the hollows of the lower one: joining grows the broad phase, the pair
    // cache, the islands and the solver's pools past anything seen before.
    std::vector<Rigidbody*> WaitingHeap() {
        Box("floor", {0, 0, 0}, {20, 1, 20});
        GameObject* block = Object("block", {0, 1, 0}, kToothLayer);
        block->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh());
        std::vector<Rigidbody*> waiting;
        for (int i = 0; i < 300; ++i) {
            const int layer = i / 150, row = i % 150 / 15, column = i % 15;
            const float shift = 0.15f * static_cast<float>(layer);
            const Vector3 at(0.3f * static_cast<float>(column) - 2 + shift,
                             2 + 0.3f * static_cast<float>(layer),
                             0.3f * static_cast<float>(row) - 1.5f + shift);
            waiting.push_back(WaitingBall("piece" + std::to_string(i), at));
        }
        return waiting;
    }
    // Lets every waiting body join at once and plays on: none of it may take Bullet memory from the system.
    void LetGoAndExpectNoMiss(const std::vector<Rigidbody*>& waiting) {
        const BulletAllocator& memory = BulletAllocator::Process();
        const std::uint64_t misses = memory.Misses();
        for (Rigidbody* body : waiting) body->SetSimulated(true);
        runner.RunFrames(30, kStep);
        EXPECT_EQ(memory.Misses(), misses);
        EXPECT_LT(waiting.front()->GetTransform()->Position().y, 1.0f) << "the bodies fell and landed";
    }
    static Rigidbody* FreshBall(const std::string& name, Vector3 position, float radius = 0.1f) {
        SphereCollider* sphere = Sphere(name, position, radius);
        return sphere->GetGameObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(BodyPoolTest, AWaitingBodyStaysOutOfTheWorldUntilSimulated) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    Rigidbody* body = WaitingBall("piece", {0, 3, 0});
    EXPECT_FALSE(body->Simulated());
    EXPECT_FALSE(body->IsActiveAndEnabled());
    EXPECT_EQ(World().BodyCount(), 0);
    EXPECT_EQ(World().ExpectedBodies(), 1);
    EXPECT_EQ(World().PooledBodies(), 1);

    // It does not fall while it waits, and a ray finds its collider as a plain one.
    runner.RunFrames(20, kStep);
    EXPECT_EQ(body->GetTransform()->Position(), Vector3(0, 3, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->GetGameObject(), body->GetGameObject());

    body->SetSimulated(true);
    EXPECT_TRUE(body->IsActiveAndEnabled());
    EXPECT_EQ(World().BodyCount(), 1);
    EXPECT_EQ(World().ExpectedBodies(), 0);
    EXPECT_EQ(World().PooledBodies(), 0);
    runner.RunFrames(20, kStep);
    EXPECT_LT(body->GetTransform()->Position().y, 3.0f);
}

TEST_F(BodyPoolTest, ALeavingBodyGoesBackToThePoolAndIsTakenAgain) {
    Rigidbody* first = WaitingBall("first", {0, 3, 0});
    first->SetSimulated(true);
    runner.RunFrames(5, kStep);
    Destroy(first->GetGameObject());
    runner.RunFrames(1, kStep);
    EXPECT_EQ(World().BodyCount(), 0);
    EXPECT_EQ(World().PooledBodies(), 1);  // kept, though nothing waits any more

    Rigidbody* second = WaitingBall("second", {2, 3, 0});
    EXPECT_EQ(World().PooledBodies(), 1);  // the kept one covers the new wait
    second->SetSimulated(true);
    EXPECT_EQ(World().PooledBodies(), 0);
    EXPECT_EQ(World().BodyCount(), 1);
}

TEST_F(BodyPoolTest, WarmedWaitingBodiesJoiningAllAtOnceTakeNoBulletMemoryFromTheSystem) {
    std::vector<Rigidbody*> waiting = WaitingHeap();
    // Nothing left on the lists from before: the rehearsal alone must leave enough there.
    const DrainedLists drained;
    World().WarmBulletMemory();
    LetGoAndExpectNoMiss(waiting);
}

TEST_F(BodyPoolTest, ALoadCoveredByAnEarlierRehearsalSkipsItAndPlayStillTakesNothingFromTheSystem) {
    std::vector<Rigidbody*> waiting = WaitingHeap();
    ASSERT_TRUE(World().WarmBulletMemory());

    // The same bodies at a later load (the pool shaped like them again), the lists emptied meanwhile: only
    // topped up, not rehearsed.
    const DrainedLists drained;
    World().ParkSwitchedOff(SceneManager::GetActiveScene());
    EXPECT_FALSE(World().WarmBulletMemory());
    LetGoAndExpectNoMiss(waiting);
}

TEST_F(BodyPoolTest, MoreBodiesOrNewKindsOfShapeThanRehearsedAreRehearsedAgain) {
    Box("floor", {0, 0, 0}, {20, 1, 20});
    for (int i = 0; i < 20; ++i)
        WaitingBall("ball" + std::to_string(i), {0.3f * static_cast<float>(i), 2, 0});
    EXPECT_TRUE(World().WarmBulletMemory());
    EXPECT_FALSE(World().WarmBulletMemory()) << "the same bodies";

    WaitingBall("one more", {0, 2, 2});
    EXPECT_TRUE(World().WarmBulletMemory()) << "one body more";
    Box("crate", {2, 2, 2}, Vector3::One() * 0.2f)->GetGameObject()->AddComponent<Rigidbody>(false);
    EXPECT_TRUE(World().WarmBulletMemory()) << "a kind of body not rehearsed";
    Object("block", {-3, 1, 0}, kToothLayer)->AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh());
    EXPECT_TRUE(World().WarmBulletMemory()) << "a kind of obstacle not met";
    EXPECT_FALSE(World().WarmBulletMemory());
}

TEST_F(BodyPoolTest, MoreBodiesThanExpectedAreMadeWhenThePoolIsEmpty) {
    Rigidbody* waiting = WaitingBall("waiting", {0, 3, 0});
    Rigidbody* extra = FreshBall("extra", {2, 3, 0});  // takes the one pooled body
    EXPECT_EQ(World().PooledBodies(), 0);
    EXPECT_EQ(World().ExpectedBodies(), 1);
    waiting->SetSimulated(true);  // the pool is empty: a body is made
    EXPECT_EQ(World().BodyCount(), 2);
    runner.RunFrames(10, kStep);
    EXPECT_NEAR(waiting->GetTransform()->Position().y, extra->GetTransform()->Position().y, 1e-5f);
    EXPECT_LT(waiting->GetTransform()->Position().y, 3.0f);
}

TEST_F(BodyPoolTest, APooledBodyMovesExactlyLikeAFreshOne) {
    // A first body spins, flies and is pushed, then leaves; the second body on the same pooled Bullet body
    // must carry none of it.
    Rigidbody* used = WaitingBall("used", {0, 3, 0}, 0.3f);
    used->SetSimulated(true);
    used->SetMass(5);
    used->SetDrag(2);
    used->SetAngularVelocity({3, 1, 2});
    used->AddForce({50, 80, 0}, ForceMode::Impulse);
    runner.RunFrames(10, kStep);
    Destroy(used->GetGameObject());
    runner.RunFrames(1, kStep);
    ASSERT_EQ(World().PooledBodies(), 1);

    // In free flight (no contacts, which would magnify the rounding of their different places).
    Rigidbody* pooled = WaitingBall("pooled", {-3, 5, 0});
    pooled->SetSimulated(true);
    Rigidbody* fresh = FreshBall("fresh", {3, 5, 0});
    for (Rigidbody* body : {pooled, fresh})
        body->AddExplosionForce(400, body->Position() + Vector3(0.1f, -0.5f, 0.2f), 2);
    for (int frame = 0; frame < 60; ++frame) {
        runner.RunFrames(1, kStep);
        ASSERT_NEAR(pooled->GetTransform()->Position().x + 3, fresh->GetTransform()->Position().x - 3, 1e-4f)
            << "frame " << frame;
        ASSERT_NEAR(pooled->GetTransform()->Position().y, fresh->GetTransform()->Position().y, 1e-4f)
            << "frame " << frame;
        ASSERT_NEAR(pooled->GetTransform()->Position().z, fresh->GetTransform()->Position().z, 1e-4f);
        ASSERT_NEAR(Quaternion::Angle(pooled->GetTransform()->Rotation(), fresh->GetTransform()->Rotation()),
                    0, 1e-2f);
    }
    EXPECT_NEAR(pooled->Velocity().y, fresh->Velocity().y, 1e-4f);
    EXPECT_LT(pooled->Velocity().y, -5.0f) << "both fell freely, nothing of the first body's flight left";
    EXPECT_NEAR(pooled->AngularVelocity().Magnitude(), fresh->AngularVelocity().Magnitude(), 1e-4f);
}

TEST_F(BodyPoolTest, APooledBodyTakesTheShapeOfItsNewColliders) {
    // The pooled body last carried a small sphere; the new one is a large box, resting on the floor at its
    // half height.
    Rigidbody* used = WaitingBall("used", {0, 3, 0}, 0.1f);
    used->SetSimulated(true);
    runner.RunFrames(2, kStep);
    Destroy(used->GetGameObject());
    runner.RunFrames(1, kStep);
    Box("floor", {0, 0, 0}, {20, 1, 20});  // top at 0.5
    BoxCollider* crate = Box("crate", {0, 3, 0}, {2, 2, 2});
    auto* body = crate->GetGameObject()->AddComponent<Rigidbody>(false);
    body->SetSimulated(true);
    runner.RunFrames(150, kStep);
    EXPECT_NEAR(body->GetTransform()->Position().y, 1.5f, 0.05f);
}

TEST_F(BodyPoolTest, ADestroyedWaitingBodyNoLongerCounts) {
    Rigidbody* body = WaitingBall("piece", {0, 3, 0});
    EXPECT_EQ(World().ExpectedBodies(), 1);
    Destroy(body->GetGameObject());
    runner.RunFrames(1, kStep);
    EXPECT_EQ(World().ExpectedBodies(), 0);

    // Switching simulation off again waits again.
    Rigidbody* other = FreshBall("other", {0, 3, 0});
    other->SetSimulated(false);
    EXPECT_EQ(World().BodyCount(), 0);
    EXPECT_EQ(World().ExpectedBodies(), 1);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class ParkedColliderTest : public PhysicsTest {
protected:
    PhysicsWorld& World() { return PhysicsWorld::Current(); }
};

TEST_F(ParkedColliderTest, AColliderSwitchedOffAtLoadWaitsReadyAndJoinsWhereAndAsItIsThen) {
    Box("floor", {0, -5, 0}, {10, 1, 10});  // makes the world
    BoxCollider* hidden = Box("hidden", {0, 0, 0}, {1, 1, 1});
    hidden->GetGameObject()->SetActive(false);
    World().ParkSwitchedOff(SceneManager::GetActiveScene());
    EXPECT_EQ(World().ParkedColliders(), 1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 12.0f)) << "parked, it is not found";

    // Moved and resized while it waits: it joins as it is when switched on.
    hidden->GetTransform()->SetPosition({0, 1, 0});
    hidden->SetSize({2, 4, 2});
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(World().ParkedColliders(), 0);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), hidden);
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);

    // Switched off in play it waits ready again; switched on, it is found again.
    hidden->GetGameObject()->SetActive(false);
    EXPECT_EQ(World().ParkedColliders(), 1);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_NE(hit.collider.Get(), hidden);
    hidden->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), hidden);
}

TEST_F(ParkedColliderTest, ADestroyedParkedColliderLeavesNothingBehind) {
    Box("floor", {0, -5, 0}, {10, 1, 10});
    BoxCollider* a = Box("a", {0, 0, 0});
    BoxCollider* b = Box("b", {3, 0, 0});
    a->GetGameObject()->SetActive(false);
    b->GetGameObject()->SetActive(false);
    World().ParkSwitchedOff(SceneManager::GetActiveScene());
    ASSERT_EQ(World().ParkedColliders(), 2);
    Destroy(a->GetGameObject());
    runner.Step();
    EXPECT_EQ(World().ParkedColliders(), 1);
    // The other one (moved in the list) still joins.
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(World().ParkedColliders(), 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), b);
}

}  // namespace
}  // namespace engine::testing
