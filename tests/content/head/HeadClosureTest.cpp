// The patient's head in the shipped level scene is a closed surface around the mouth: seen from the main
// camera at every yaw the shipped configuration lets it turn to, a line of sight towards the mouth's corners
// (into the opening, or onto the skin beside it where the skin faces the camera) meets a drawn, front-facing
// triangle of the head, the mouth's inside or the teeth, for both faces. Where it met none, the background
// would show through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/game/GameScene.h"
#include "content/head/HeadMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/configuration/Config.h"
#include "game/rig/CameraToolFollower.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

using engine::Vector3;

struct Triangle {
    Vector3 a, b, c;
    bool mirrored = false;
};

struct Drawn {
    engine::Bounds bounds;
    std::vector<Triangle> triangles;
};

// The sign of (b - a) × (c - a) towards the viewer of a front face (engine::Primitives::Quad faces -Z).
float FrontSign() {
    auto quad = engine::Primitives::Quad(1.0f, 1.0f);
    const auto& v = quad->Vertices();
    const auto t = quad->GetTriangles(0);
    const Vector3 cross = Vector3::Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]);
    return Vector3::Dot(cross, Vector3(0, 0, -1)) >= 0 ? 1.0f : -1.0f;
}

// Every triangle the renderers under `root` draw, in world space.
std::vector<Drawn> DrawnTriangles(engine::GameObject* root) {
    std::vector<Drawn> out;
    for (auto* renderer : root->GetComponentsInChildren<engine::Renderer>()) {
        std::shared_ptr<engine::Mesh> mesh;
        engine::Transform* at = renderer->GetTransform();
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
            mesh = skinned->SharedMesh();
            if (skinned->RootBone()) at = skinned->RootBone();
        } else if (auto* filter = renderer->GetGameObject()->GetComponent<engine::MeshFilter>()) {
            mesh = filter->SharedMesh();
        }
        if (!mesh || !renderer->IsVisible()) continue;
        const engine::Matrix4x4& m = at->LocalToWorldMatrix();
        const bool mirrored =
            Vector3::Dot(Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0})),
                         m.MultiplyVector({0, 0, 1})) < 0;
        Drawn drawn;
        const auto& v = mesh->Vertices();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const auto& t = mesh->GetTriangles(s);
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                drawn.triangles.push_back({m.MultiplyPoint3x4(v[t[i]]), m.MultiplyPoint3x4(v[t[i + 1]]),
                                           m.MultiplyPoint3x4(v[t[i + 2]]), mirrored});
            }
        }
        if (drawn.triangles.empty()) continue;
        drawn.bounds = engine::Bounds(drawn.triangles[0].a, Vector3::Zero());
        for (const Triangle& tri : drawn.triangles) {
            for (const Vector3& p : {tri.a, tri.b, tri.c}) drawn.bounds.Encapsulate(p);
        }
        out.push_back(std::move(drawn));
    }
    return out;
}

bool RayMeetsBox(Vector3 origin, Vector3 direction, const engine::Bounds& box) {
    float near = 0.0f, far = 1e30f;
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const Vector3 lo = box.Min(), hi = box.Max();
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
            if (o[k] < l[k] || o[k] > h[k]) return false;
            continue;
        }
        float t0 = (l[k] - o[k]) / d[k], t1 = (h[k] - o[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return false;
    }
    return true;
}

// Whether the ray meets a triangle whose front faces the ray's origin (back faces are not drawn).
bool MeetsFrontFace(const std::vector<Drawn>& drawn, Vector3 origin, Vector3 direction, float front) {
    for (const Drawn& d : drawn) {
        if (!RayMeetsBox(origin, direction, d.bounds)) continue;
        for (const Triangle& tri : d.triangles) {
            const Vector3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
            const float facing = Vector3::Dot(Vector3::Cross(e1, e2), origin - tri.a) * front;
            if ((tri.mirrored ? -facing : facing) <= 0) continue;
            const Vector3 p = Vector3::Cross(direction, e2);
            const float det = Vector3::Dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const Vector3 s = origin - tri.a;
            const float u = Vector3::Dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            const Vector3 q = Vector3::Cross(s, e1);
            const float v = Vector3::Dot(direction, q) / det;
            if (v < 0 || u + v > 1) continue;
            if (Vector3::Dot(e2, q) / det > 0) return true;
        }
    }
    return false;
}

class HeadClosureTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        RegisterGameResources();
        Configuration::Config::Init();
    }

    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
};

TEST_F(HeadClosureTest, TheMouthsCornersShowNoBackgroundAtAnyYawTheCameraTurnsTo) {
    GameScene scene = BuildGameScene({});
    ASSERT_NE(scene.face, nullptr);
    ASSERT_EQ(scene.face->faces.size(), 2u);
    scene.rig.cameraFollower->Pause(true);  // the yaw is set here, not eased towards the rig's
    engine::Transform* pivot = scene.rig.cameraFollower->GetTransform();
    engine::Transform* head = scene.face->GetTransform();
    engine::GameObject* mouth = head->Parent()->GetGameObject();  // the head and the teeth
    const engine::Vector2 limits = Configuration::Config::Instance().Input().CameraAngleLimits();
    ASSERT_LT(limits.x, limits.y);
    const float front = FrontSign();

    const HeadShape shapes[2] = {MaleHeadShape(), FemaleHeadShape()};
    for (int f = 0; f < 2; ++f) {
        scene.face->faceMesh->SetSharedMesh(scene.face->faces[static_cast<std::size_t>(f)]);
        const HeadShape& shape = shapes[f];
        const std::vector<Drawn> drawn = DrawnTriangles(mouth);
        for (float yaw : {limits.x, 0.5f * (limits.x + limits.y), limits.y}) {
            const Vector3 euler = pivot->EulerAngles();
            pivot->SetEulerAngles({euler.x, yaw, euler.z});
            const Vector3 eye = scene.rig.camera->GetTransform()->Position();
            std::vector<std::string> gaps;
            for (float side : {1.0f, -1.0f}) {
                for (float degrees = -60.0f; degrees <= 60.0f; degrees += 10.0f) {
                    const float a = degrees * engine::Mathf::Deg2Rad;
                    for (float reach : {0.6f, 0.8f, 0.95f, 1.05f, 1.2f, 1.4f}) {
                        const float x = side * reach * shape.mouthHalfWidth * std::cos(a);
                        const float y = reach * shape.mouthHalfHeight * std::sin(a);
                        const Vector3 local(x, y, HeadSurfaceZ(shape, x, y));
                        const Vector3 target = head->TransformPoint(local);
                        if (reach > 1.0f) {
                            // On the skin: only where it faces the camera, not near the outline (where the
                            // mesh's chords pass inside the curved surface).
                            const float h = 0.01f;
                            const Vector3 dx =
                                head->TransformPoint({x + h, y, HeadSurfaceZ(shape, x + h, y)}) - target;
                            const Vector3 dy =
                                head->TransformPoint({x, y + h, HeadSurfaceZ(shape, x, y + h)}) - target;
                            Vector3 normal = Vector3::Cross(dx, dy);
                            if (Vector3::Dot(normal, head->TransformPoint(local - shape.centre) -
                                                         head->TransformPoint(Vector3::Zero())) < 0)
                                normal = -normal;
                            if (Vector3::Dot(normal.Normalized(), (eye - target).Normalized()) < 0.25f)
                                continue;
                        }
                        if (!MeetsFrontFace(drawn, eye, (target - eye).Normalized(), front)) {
                            char line[128];
                            std::snprintf(line, sizeof line, "(%.2f, %.2f) reach %.2f", x, y, reach);
                            gaps.push_back(line);
                        }
                    }
                }
            }
            EXPECT_TRUE(gaps.empty())
                << (f == 0 ? "male" : "female") << " face, yaw " << yaw << ": " << gaps.size()
                << " lines of sight meet nothing, first at " << (gaps.empty() ? "" : gaps.front());
        }
    }
}

}  // namespace
}  // namespace Molaris::Content
