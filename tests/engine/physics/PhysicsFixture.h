/*
 * Sets up the scene the physics tests share. The shape builders go through Object, which creates
 * the object and sets its layer and world position, then add one collider and size it. gtest
 * constructs a new fixture for each test, so runner exists before SetUp names the layers and goes
 * away with the fixture. The builders are static, which lets lambdas call them without capturing
 * the test.
 */
#pragma once
// A fresh engine runtime per test, the game's named layers, and one-line builders for collider objects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

// Tests build masks from these numbers or from the names SetUp gives them, so the two must stay in
// step.
inline constexpr int kToothLayer = 8;
inline constexpr int kTargetAreaLayer = 9;
inline constexpr int kDirtLayer = 10;
inline constexpr int kCuttingLayer = 11;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerMask::SetLayerName(kToothLayer, "Tooth");
        LayerMask::SetLayerName(kTargetAreaLayer, "TargetArea");
        LayerMask::SetLayerName(kDirtLayer, "DirtParts");
        LayerMask::SetLayerName(kCuttingLayer, "Cutting");
    }

    static GameObject* Object(const std::string& name, Vector3 position, int layer,
                              Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetLayer(layer);
        // Set after the parent is attached, so the position is in world space even for a child.
        object->GetTransform()->SetPosition(position);
        return object;
    }
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                            int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f,
                                  int layer = 0) {
        auto* sphere = Object(name, position, layer)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // A unit cube mesh (-0.5..0.5) with outward-facing triangles.
    static std::shared_ptr<const CollisionMesh> CubeMesh();

    HeadlessRunner runner;
};

inline std::shared_ptr<const CollisionMesh> PhysicsTest::CubeMesh() {
    std::vector<Vector3> v;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5). The
    // triangle indices below depend on this numbering; for 0, 2, 3 the edges (0, 1, 0) and (1, 1,
    // 0) give the normal (0, 0, -1).
    for (int i = 0; i < 8; ++i)
        v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    // Clockwise seen from outside (the engine's front faces); the normal Cross(b - a, c - a) points outwards.
    std::vector<std::int32_t> t = {
        0, 2, 3, 0, 3, 1,  // -z
        4, 5, 7, 4, 7, 6,  // +z
        0, 4, 6, 0, 6, 2,  // -x
        1, 3, 7, 1, 7, 5,  // +x
        0, 1, 5, 0, 5, 4,  // -y
        2, 6, 7, 2, 7, 3,  // +y
    };
    return CollisionMesh::Create(std::move(v), std::move(t));
}

}  // namespace engine::testing
