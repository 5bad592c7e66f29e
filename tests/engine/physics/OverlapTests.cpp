/*
 * Exercises sphere queries: which shapes count as touching, how layers and creation order shape
 * the result, and how the variants fill a caller's storage. Tests place colliders through the
 * fixture's builders, query at once and compare collider pointers, in order where ElementsAre or
 * vector equality is used. Switched off, deactivated and moved colliders must show their new state
 * in the very next query, with no frame run in between.
 */
#include <array>
#include <cmath>
#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class OverlapSphere : public PhysicsTest {};

// A shape placed along +x so that its surface nearest the origin lies at x = 1 + gap.
struct ShapeCase {
    const char* label;
    std::function<Collider*(float gap)> make;
};

TEST_F(OverlapSphere, CountsShapesThatTouchOrOverlapButNotNearMisses) {
    const ShapeCase shapes[] = {
        {"box",
         [](float gap) {
             return Box("s", {1.5f + gap, 0, 0});
         }},
        {"sphere",
         [](float gap) {
             return Sphere("s", {1.5f + gap, 0, 0}, 0.5f);
         }},
        {"capsule side",
         [](float gap) {
             auto* c = Object("s", {1.5f + gap, 0, 0}, 0)->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             return c;
         }},
        {"capsule end",
         [](float gap) {
             // Direction 0 lays the capsule along x, so a tip faces the origin; the centre at 2 +
             // gap puts that tip at 1 + gap with a default height of 2.
             auto* c = Object("s", {2.0f + gap, 0, 0}, 0)->AddComponent<CapsuleCollider>();
             c->SetRadius(0.5f);
             c->SetDirection(0);
             return c;
         }},
        {"box corner",
         [](float gap) {
             // Turned 45 degrees about z, the unit box reaches its half diagonal, sqrt(0.5) or
             // about 0.707, along x; adding that to the centre puts the edge at 1 + gap.
             BoxCollider* b = Box("s", {1.0f + std::sqrt(0.5f) + gap, 0, 0});
             b->GetTransform()->SetEulerAngles({0, 0, 45});
             return b;
         }},
        {"scaled box with offset centre",
         [](float gap) {
             BoxCollider* b = Box("s", {gap, 0, 0});
             // The scale doubles the local centre to 2 and the half size to 1, so the near face is
             // at 2 - 1 = 1 plus the gap.
             b->SetCenter({1, 0, 0});
             b->GetTransform()->SetLocalScale({2, 2, 2});
             return b;  // spans x = 1 .. 3
         }},
        {"convex mesh",
         [](float gap) {
             auto* m = Object("s", {1.5f + gap, 0, 0}, 0)->AddComponent<MeshCollider>();
             m->SetSharedMesh(CubeMesh());
             m->SetConvex(true);
             return m;
         }},
        {"triangle mesh",
         [](float gap) {
             auto* m = Object("s", {1.5f + gap, 0, 0}, 0)->AddComponent<MeshCollider>();
             m->SetSharedMesh(CubeMesh());
             return m;
         }},
    };
    // A gap of exactly 0 counts as found, so contact is inclusive; 0.01 is already a miss.
    const struct {
        float gap;
        bool found;
    } gaps[] = {{-0.01f, true}, {0.0f, true}, {0.01f, false}, {0.2f, false}};

    for (const ShapeCase& shape : shapes) {
        for (const auto& g : gaps) {
            SCOPED_TRACE(std::string(shape.label) + " gap " + std::to_string(g.gap));
            Collider* collider = shape.make(g.gap);
            const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1.0f);
            if (g.found) {
                EXPECT_THAT(found, ::testing::ElementsAre(collider));
            } else {
                EXPECT_THAT(found, ::testing::IsEmpty());
            }
            // Immediate destruction matters: no frame runs here, and a shape left over would turn
            // up in the next round's result.
            DestroyImmediate(collider->GetGameObject());
        }
    }
}

TEST_F(OverlapSphere, FindsShapesInsideTheSphereAndTheSphereInsideShapes) {
    BoxCollider* small = Box("small", {0.2f, 0, 0}, {0.1f, 0.1f, 0.1f});
    // Spans x = 25 to 35, so its faces are 5 away from the sphere's centre; only a test for being
    // inside the solid finds it.
    BoxCollider* large = Box("large", {30, 0, 0}, {10, 10, 10});
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1.0f), ::testing::ElementsAre(small));
    EXPECT_THAT(Physics::OverlapSphere({30, 0, 0}, 0.5f), ::testing::ElementsAre(large));
    EXPECT_THAT(Physics::OverlapSphere({30, 0, 0}, 0.0f), ::testing::ElementsAre(large)) << "a point inside";
    // A negative radius finds nothing even at the centre of the small box, whereas radius 0 acts
    // as a point.
    EXPECT_THAT(Physics::OverlapSphere({0.2f, 0, 0}, -1.0f), ::testing::IsEmpty());
}

TEST_F(OverlapSphere, FiltersByLayerAndReportsInCreationOrder) {
    // Pieces scattered inside the sphere in an order unrelated to their positions; every third is cut.
    std::vector<Collider*> dirt, cut, all;
    for (int i = 0; i < 24; ++i) {
        // 7 shares no factor with 24, so each 15-degree step is used once, in jumps: piece 1 sits
        // at 105 degrees, piece 2 at 210.
        const float angle = static_cast<float>((i * 7) % 24) * 15.0f * Mathf::Deg2Rad;
        const Vector3 position(std::cos(angle) * 0.6f, std::sin(angle) * 0.6f,
                               static_cast<float>((i * 5) % 7) * 0.1f - 0.3f);
        const int layer = i % 3 == 0 ? kCuttingLayer : kDirtLayer;
        Collider* piece = Sphere("piece" + std::to_string(i), position, 0.05f, layer);
        (layer == kDirtLayer ? dirt : cut).push_back(piece);
        all.push_back(piece);
    }
    Box("tooth", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, kToothLayer);
    Sphere("outside", {3, 0, 0}, 0.5f, kDirtLayer);

    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"DirtParts"})), dirt);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"Cutting"})), cut);
    std::vector<Collider*> both =
        Physics::OverlapSphere({0, 0, 0}, 1.0f, LayerMask::GetMask({"DirtParts", "Cutting"}));
    EXPECT_EQ(both, all);
    // 24 pieces and the tooth make 25; the outside sphere starts at x = 2.5, beyond the radius of
    // 1.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), all.size() + 1)
        << "every layer includes the tooth";
}

TEST_F(OverlapSphere, NonAllocFillsTheCallersBufferUpToItsSize) {
    std::vector<Collider*> pieces;
    for (int i = 0; i < 5; ++i) pieces.push_back(Sphere("p", {0.1f * static_cast<float>(i), 0, 0}, 0.05f));
    std::array<Collider*, 3> small{};
    // Five spheres match, yet the return value is the number written, limited by the buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, small), 3);
    EXPECT_THAT(small, ::testing::ElementsAre(pieces[0], pieces[1], pieces[2]));
    std::array<Collider*, 8> large{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, large), 5);
    EXPECT_EQ(large[4], pieces[4]);
    EXPECT_EQ(large[5], nullptr) << "slots past the count are left alone";

    std::vector<Collider*> reused;
    // Room for 16 means five results need no new allocation, so the data pointer can show that the
    // storage is reused, even after an empty result.
    reused.reserve(16);
    const Collider* const* storage = reused.data();
    Physics::OverlapSphere({0, 0, 0}, 1.0f, reused);
    EXPECT_EQ(reused, pieces);
    Physics::OverlapSphere({10, 0, 0}, 1.0f, reused);
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(reused.data(), storage);
}

TEST_F(OverlapSphere, SkipsSwitchedOffCollidersAndSeesMovedOnes) {
    SphereCollider* a = Sphere("a", {0.5f, 0, 0});
    SphereCollider* b = Sphere("b", {5, 0, 0});
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), ::testing::ElementsAre(a));
    b->GetTransform()->SetPosition({-0.5f, 0, 0});
    a->GetGameObject()->SetActive(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), ::testing::ElementsAre(b));
    b->SetEnabled(false);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), ::testing::IsEmpty());
    a->GetGameObject()->SetActive(true);
    b->SetEnabled(true);
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 0}, 1), ::testing::ElementsAre(a, b));
}

}  // namespace
}  // namespace engine::testing
