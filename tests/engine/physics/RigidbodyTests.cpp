/*
 * Drives rigid bodies through frames and single steps of the physics world, then compares their
 * transforms, velocities and what overlap and ray queries find with values worked out by hand. A
 * test places colliders with the base fixture's helpers, adds a body through Ball or by hand,
 * changes it, lets runner advance time and reads the results back. Changes such as forces or a
 * moved transform show in the body's motion only once a step has run, so the order of set-up, step
 * and check matters. The sums rest on a step of 0.02 s, and the counts of bodies and colliders on
 * a world that holds only what the test made.
 */
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    static constexpr float kStep = 0.02f;  // the default fixed step; one frame of 0.02 s runs one step

    // A small ball with a body, gravity off unless asked.
    static Rigidbody* Ball(Vector3 position, bool gravity = false, float radius = 0.1f) {
        // The collider comes first, so the object already has a shape when the body is added to
        // it.
        SphereCollider* sphere = Sphere("ball", position, radius);
        auto* body = sphere->GetGameObject()->AddComponent<Rigidbody>();
        // Set in both cases, so that a test does not depend on the component's default.
        body->SetUseGravity(gravity);
        return body;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPlacementBack) {
    Rigidbody* body = Ball({0, 10, 0}, true);
    Rigidbody* floating = Ball({5, 10, 0}, false);
    // Stops the test if the global step is another: the sums below need one frame to run exactly
    // one step.
    ASSERT_EQ(Time::FixedDeltaTime(), kStep);
    const int steps = 50;
    runner.RunFrames(steps, kStep);
    // Semi-implicit Euler: after n steps v = n g dt and the drop is g dt² n (n + 1) / 2.
    const float g = 9.81f;
    // For 50 steps this is 9.81 × 0.0004 × 1275 ≈ 5.003, so the ball ends near y = 4.997. The
    // continuous formula g t² / 2 gives 4.905 for the same second, which the tolerance of 0.001
    // would reject.
    const float drop = g * kStep * kStep * steps * (steps + 1) / 2;
    EXPECT_NEAR(body->GetTransform()->Position().y, 10 - drop, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -g * kStep * steps, 1e-3f);
    EXPECT_NEAR(body->GetTransform()->Position().x, 0, 1e-5f);
    EXPECT_EQ(floating->GetTransform()->Position(), Vector3(5, 10, 0));

    // A ray finds the ball where it fell to.
    RaycastHit hit;
    // The ray climbs from below along x = 0, so it meets the ball's underside, 0.1 under its
    // centre, and passes the floating ball at x = 5.
    ASSERT_TRUE(Physics::Raycast(Ray({0, -20, 0}, {0, 1, 0}), hit));
    EXPECT_EQ(hit.collider->GetGameObject(), body->GetGameObject());
    EXPECT_NEAR(hit.point.y, 10 - drop - 0.1f, 1e-3f);
}

// The floor is 1 high around y = 0, so its top is at 0.5 and a ball of radius 0.5 rests with its
// centre at 1.0. The fall of 2 takes about 0.64 s; 150 steps are 3 s, which leaves time to settle.
TEST_F(RigidbodyTest, LandsOnAStaticColliderAndRestsThere) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    Rigidbody* body = Ball({0, 3, 0}, true, 0.5f);
    runner.RunFrames(150, kStep);
    EXPECT_NEAR(body->GetTransform()->Position().y, 1.0f, 0.05f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, TheBodysShapeIsMadeOfTheCollidersItCarries) {
    Box("floor", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    // The body comes first; a child's box added later, offset below the body, is what lands.
    GameObject* crate = Object("crate", {0, 3, 0}, 0);
    auto* body = crate->AddComponent<Rigidbody>();
    GameObject* bottom = Object("bottom", {0, 2, 0}, 0, crate->GetTransform());
    BoxCollider* box = bottom->AddComponent<BoxCollider>();
    box->SetSize({1, 0.5f, 1});
    runner.RunFrames(150, kStep);
    // The box is 0.5 high, so its centre rests 0.25 above the floor's top, at 0.75. The crate
    // started 1 above its child and must keep that offset, hence 1.75.
    EXPECT_NEAR(bottom->GetTransform()->Position().y, 0.75f, 0.05f);
    EXPECT_NEAR(crate->GetTransform()->Position().y, 1.75f, 0.05f)
        << "the child stays where the body carries it";
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f);

    // Without the box the body has nothing to stand on.
    box->SetEnabled(false);
    runner.RunFrames(20, kStep);
    // 20 steps of free fall drop 9.81 × 0.0004 × 210 ≈ 0.82, from 1.75 to about 0.93. Fewer frames
    // would not bring the crate under the limit.
    EXPECT_LT(crate->GetTransform()->Position().y, 1.0f);
}

TEST_F(RigidbodyTest, TriggersAreFoundByQueriesButBodiesFallThrough) {
    BoxCollider* zone = Box("zone", {0, 0, 0}, {10, 1, 10});
    zone->SetIsTrigger(true);
    Rigidbody* body = Ball({0, 2, 0}, true, 0.5f);
    runner.RunFrames(50, kStep);
    // Free fall for 50 steps ends near 2 - 5 = -3, well below the zone, so the overlap query
    // around the origin can find only the zone itself.
    EXPECT_LT(body->GetTransform()->Position().y, -1.0f);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 0.1f), ::testing::ElementsAre(zone));

    zone->SetIsTrigger(false);
    // Starts at x = 2, beside the first ball's path but still over the zone, which reaches from x
    // = -5 to 5.
    Rigidbody* second = Ball({2, 2, 0}, true, 0.5f);
    runner.RunFrames(100, kStep);
    EXPECT_NEAR(second->GetTransform()->Position().y, 1.0f, 0.05f) << "a solid again";
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAtTheNextStep) {
    // Force and Impulse are divided by the mass, Force and Acceleration multiplied by the step.
    // With 10 units, 2 kg and 0.02 s that makes 0.1, 0.2, 5 and 10 in the order of the table.
    const struct {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = Ball({0, 0, 0});
        body->SetMass(2);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "forces wait for the step";
        runner.Step(kStep);
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f);
        runner.Step(kStep);
        EXPECT_NEAR(body->Velocity().x, c.expected, 1e-4f) << "applied once";
        // Removed at once because the next case puts its ball at the same origin, where two
        // overlapping bodies could push each other.
        DestroyImmediate(body->GetGameObject());
    }
}

// The strength falls linearly from the centre to the radius, measured to the nearest point of the
// collider. At x = 1.1 that point is 1.0 away, half the radius of 2, so 1000 × 0.5 × 0.02 gives a
// velocity of 10. The diagonal ball's centre is 2.12 away and its nearest point 2.02, just out of
// reach. A ball that covers the centre counts as distance 0 and gets the full 20, still directed
// towards its own centre.
TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffWithDistance) {
    const Vector3 centre(0, 0, 0);
    const float radius = 2;
    const float force = 1000;
    const struct {
        const char* label;
        Vector3 position;  // of a ball of radius 0.1, so its nearest point is 0.1 closer
        // Lowers the point the push comes from, without changing its strength. With 1.1 the push
        // runs from (0, -1.1, 0) to (1.1, 0, 0), which is 45° upwards, while the falloff still
        // uses the real centre.
        float upwards;
        // Zero means no limit and no falloff, not an explosion without reach.
        float radius;
        ForceMode mode;
        Vector3 velocity;  // after one step
    } cases[] = {
        {"along x", {1.1f, 0, 0}, 0, radius, ForceMode::Force, {force * 0.5f * kStep, 0, 0}},
        {"below", {0, -0.6f, 0}, 0, radius, ForceMode::Force, {0, -force * 0.75f * kStep, 0}},
        {"nearest point on the edge", {0, 0, 2.1f}, 0, radius, ForceMode::Force, {0, 0, 0}},
        {"beyond the radius", {0, 0, 2.2f}, 0, radius, ForceMode::Force, {0, 0, 0}},
        {"diagonal, the ball just beyond", {1.5f, 1.5f, 0}, 0, radius, ForceMode::Force, {0, 0, 0}},
        {"lifted by the upward modifier",
         {1.1f, 0, 0},
         1.1f,
         radius,
         ForceMode::Force,
         Vector3(1, 1, 0).Normalized() * (force * 0.5f * kStep)},
        {"no radius: full strength far away", {50, 0, 0}, 0, 0, ForceMode::Force, {force * kStep, 0, 0}},
        {"as an impulse", {1.1f, 0, 0}, 0, radius, ForceMode::Impulse, {force * 0.5f, 0, 0}},
        {"touching the centre", {0.05f, 0, 0}, 0, radius, ForceMode::Force, {force * kStep, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The mass stays at its default; the expected velocities hold for a mass of 1.
        Rigidbody* body = Ball(c.position);
        body->AddExplosionForce(force, centre, c.radius, c.upwards, c.mode);
        runner.Step(kStep);
        // The length of the difference covers the three axes at once, so a stray sideways push
        // fails as well.
        EXPECT_NEAR(Vector3::Distance(body->Velocity(), c.velocity), 0.0f, 1e-2f)
            << body->Velocity().ToString("F4");
        DestroyImmediate(body->GetGameObject());
    }
}

TEST_F(RigidbodyTest, AKnockedOffPieceLeavesItsLayerAndFliesAwayFromTheTouch) {
    GameObject* tooth = Object("tooth", {0, 0, 0}, kToothLayer);
    GameObject* root = Object("Dirt", {0, 0, 0}, 0, tooth->GetTransform());
    SphereCollider* piece = Sphere("piece", {0.3f, 0, 0}, 0.1f, kDirtLayer);
    SphereCollider* neighbour = Sphere("neighbour", {0.3f, 0.25f, 0}, 0.1f, kDirtLayer);
    piece->GetTransform()->SetParent(root->GetTransform(), true);
    neighbour->GetTransform()->SetParent(root->GetTransform(), true);
    const LayerMask dirt = LayerMask::GetMask({"DirtParts"});
    // Lies on the piece's surface, 0.1 from its centre. The neighbour's centre is about 0.27 away
    // and its surface 0.17, outside the query's 0.12.
    const Vector3 touch(0.2f, 0, 0);
    ASSERT_THAT(Physics::OverlapSphere(touch, 0.12f, dirt), ::testing::ElementsAre(piece));

    GameObject* object = piece->GetGameObject();
    // The overlap query further down runs before a step does, so the layer change has to reach the
    // physics world by then.
    object->SetLayer(0);
    object->GetTransform()->SetParent(nullptr, true);
    auto* body = object->AddComponent<Rigidbody>();
    // The touch is at distance 0 from the piece, so the push is undiminished: 1000 × 0.02 = 20
    // along x. Ten steps carry it about 4, far past the limit of 1 checked below.
    body->AddExplosionForce(1000, touch, 0.12f);
    EXPECT_THAT(Physics::OverlapSphere(touch, 0.12f, dirt), ::testing::IsEmpty());

    runner.RunFrames(10, kStep);
    const Vector3 position = object->GetTransform()->Position();
    EXPECT_GT(position.x, 1.0f) << "pushed away from the touch";
    EXPECT_LT(position.y, 0.0f) << "and falling";
    EXPECT_EQ(neighbour->GetTransform()->Position(), Vector3(0.3f, 0.25f, 0)) << "static pieces stay put";
    EXPECT_THAT(Physics::OverlapSphere(neighbour->GetTransform()->Position(), 0.05f, dirt),
                ::testing::ElementsAre(neighbour));
}

TEST_F(RigidbodyTest, DestroyingTheObjectMidFlightRemovesItsBodyAndCollider) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetVelocity({5, 0, 0});
    Box("wall", {20, 0, 0}, {1, 10, 10});
    runner.RunFrames(10, kStep);
    PhysicsWorld& world = PhysicsWorld::Current();
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(world.ColliderCount(), 2);
    const Vector3 where = body->GetTransform()->Position();
    EXPECT_NEAR(where.x, 1.0f, 1e-3f);

    // Reads as false once the body is destroyed, where the raw pointer would dangle.
    Ref<Rigidbody> handle(body);
    Destroy(body->GetGameObject());
    runner.RunFrames(10, kStep);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 1);
    // Had the ball flown on at 5 for another 0.2 s, it would be at x = 2 with its surface 0.9 from
    // here, still inside this query's radius of 1.
    EXPECT_FALSE(Physics::OverlapSphere(where, 1.0f).size() > 0);

    // Destroying only the body leaves its collider where the body stopped, as a static obstacle.
    Rigidbody* other = Ball({0, 5, 0});
    // Fetched while the body exists; other must not be used after DestroyImmediate.
    Collider* collider = other->GetComponent<Collider>();
    other->SetVelocity({1, 0, 0});
    runner.RunFrames(5, kStep);
    DestroyImmediate(other);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_EQ(world.ColliderCount(), 2);
    runner.RunFrames(5, kStep);
    // Five steps at speed 1 bring it to 0.1. Were it still moving after the body went, the next
    // five would take it to 0.2.
    EXPECT_NEAR(collider->GetTransform()->Position().x, 0.1f, 1e-4f);
    EXPECT_THAT(Physics::OverlapSphere({0.1f, 5, 0}, 0.05f), ::testing::ElementsAre(collider));
}

TEST_F(RigidbodyTest, MovingTheTransformPlacesTheBodyThere) {
    Rigidbody* body = Ball({0, 0, 0}, true);
    runner.RunFrames(5, kStep);
    // Kept from before the move. After five steps it is about -0.98, and the step after the move
    // adds gravity once more, so the ball drops about 0.024 below 20.
    const float speed = body->Velocity().y;
    body->GetTransform()->SetPosition({3, 20, 0});
    runner.Step(kStep);
    const Vector3 position = body->GetTransform()->Position();
    EXPECT_NEAR(position.x, 3, 1e-4f);
    EXPECT_NEAR(position.y, 20 + (speed - 9.81f * kStep) * kStep, 1e-3f) << "keeps its velocity";
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndIgnoreForces) {
    Rigidbody* body = Ball({0, 0, 0}, true);
    body->SetIsKinematic(true);
    // Given while the body is kinematic. If it were stored until later, x would be 10 after the
    // five steps that follow the switch back.
    body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    runner.RunFrames(10, kStep);
    EXPECT_EQ(body->GetTransform()->Position(), Vector3::Zero());
    body->GetTransform()->SetPosition({0, 2, 0});
    runner.RunFrames(2, kStep);
    EXPECT_EQ(body->GetTransform()->Position(), Vector3(0, 2, 0));

    body->SetIsKinematic(false);
    runner.RunFrames(5, kStep);
    EXPECT_LT(body->GetTransform()->Position().y, 2.0f);
    EXPECT_NEAR(body->GetTransform()->Position().x, 0.0f, 1e-5f)
        << "the force given while kinematic is dropped";
}

TEST_F(RigidbodyTest, SettingsSurviveSwitchingOffAndCopiesStartAtRest) {
    Rigidbody* body = Ball({0, 0, 0});
    body->SetMass(3);
    body->SetDrag(0.5f);
    body->SetVelocity({2, 0, 0});
    runner.Step(kStep);
    // Takes the body out of the world, yet its velocity can still be read and is the same after
    // switching on again.
    body->GetGameObject()->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 0);
    const Vector3 kept = body->Velocity();
    // A drag of 0.5 over 0.02 s takes away about one percent, so the speed is near 1.98.
    EXPECT_GT(kept.x, 1.9f);
    EXPECT_LT(kept.x, 2.0f) << "drag slows it";
    body->GetGameObject()->SetActive(true);
    EXPECT_EQ(body->Velocity(), kept);

    // Mass, drag and the gravity switch are copied; the velocity is not, although the original is
    // moving.
    GameObject* copy = Instantiate(*body->GetGameObject(), Vector3(0, 5, 0), Quaternion::Identity());
    auto* copyBody = copy->GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->Mass(), 3);
    EXPECT_EQ(copyBody->Drag(), 0.5f);
    EXPECT_FALSE(copyBody->UseGravity());
    EXPECT_EQ(copyBody->Velocity(), Vector3::Zero());
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 2);

    EXPECT_THROW(body->SetMass(0), ArgumentOutOfRangeException);
    EXPECT_THROW(body->SetMass(-1), ArgumentOutOfRangeException);
}

TEST_F(RigidbodyTest, WorldGravityCanBeChanged) {
    Rigidbody* body = Ball({0, 0, 0}, true);
    // The new vector replaces the old one: a single step gives z = 5 × 0.02 = 0.1 and no pull
    // along y is left.
    Physics::SetGravity({0, 0, 5});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, 0, 5));
    runner.Step(kStep);
    EXPECT_NEAR(body->Velocity().z, 5 * kStep, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
