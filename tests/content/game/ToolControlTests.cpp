// The feel of the tool in the shipped scene with the shipped tuning, at phone and desktop screen sizes: a
// drag moves the point the tool works on about as far across the picture as the finger went, bringing the
// tool from one arch to the other takes a comfortable drag, and at every tooth the tool's body stays out of
// the camera's line of sight to the point it works on.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "content/game/GameScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/configuration/Config.h"
#include "game/leveling/Progress.h"
#include "game/tools/Tool.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

using engine::Vector2;
using engine::Vector3;

struct ScreenSize {
    int width;
    int height;
};

std::string Name(ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Phones held upright and desktop windows.
constexpr ScreenSize kScreens[] = {{1080, 2340}, {720, 1280}, {1280, 720}, {1920, 1080}};

// Where a ray meets the cylinder the teeth stand on (about the mouth's vertical axis), from outside.
std::optional<Vector3> OnArch(const engine::Ray& ray) {
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    const float a = d.x * d.x + d.z * d.z;
    const float b = 2.0f * (o.x * d.x + o.z * d.z);
    const float c = o.x * o.x + o.z * o.z - ArchRadius * ArchRadius;
    const float disc = b * b - 4.0f * a * c;
    if (a < 1e-8f || disc < 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    if (t < 0.0f) return std::nullopt;
    return o + d * t;
}

float YawOf(Vector3 p) {
    return std::atan2(p.x, p.z) * engine::Mathf::Rad2Deg;
}

// Whether the segment from a to b passes through the renderer's mesh box (in the mesh's own space, so a
// slanted part is tested by its own shape rather than a world box around it).
bool SegmentCrosses(const engine::MeshRenderer& renderer, Vector3 a, Vector3 b) {
    const auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) return false;
    const engine::Bounds box = filter->SharedMesh()->GetBounds();
    const engine::Transform* t = renderer.GetTransform();
    const Vector3 p = t->InverseTransformPoint(a);
    const Vector3 q = t->InverseTransformPoint(b);
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 lo = box.center - box.extents;
    const Vector3 hi = box.center + box.extents;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = p[axis];
        const float along = q[axis] - p[axis];
        if (std::abs(along) < 1e-9f) {
            if (from < lo[axis] || from > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from) / along;
        float t1 = (hi[axis] - from) / along;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

class ToolControlTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        RegisterGameResources();
        Configuration::Config::Init();
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        engine::SceneManager::RegisterScene(std::string(GameSceneName),
                                            [this](engine::Scene&) { scene = BuildGameScene(); });
        engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    }
    void TearDown() override { engine::Camera::SetScreenSize(1280, 720); }

    void StartAt(int level) {
        size = GetParam();
        engine::Screen::SetSize(size.width, size.height);
        engine::Camera::SetScreenSize(size.width, size.height);
        Progress::SetLevel(level);
        runner.Start(GameSceneName);
        runner.Step();
    }

    Tool* CurrentTool() const { return scene.rig.toolBox->CurrentTool(); }
    engine::Transform* Rig() const { return scene.rig.root->GetTransform(); }

    // Puts the rig at a pose and lets the tool's turns and the camera settle.
    void Pose(float yaw, float height) {
        Rig()->SetPosition({0.0f, height, 0.0f});
        Rig()->SetEulerAngles({0.0f, yaw, 0.0f});
        CurrentTool()->Rotate(Rig()->EulerAngles(), 0.0f);
        CurrentTool()->Move(Rig()->Position(), 0.0f);
        runner.RunFrames(120, 1.0f / 60.0f);
    }

    Vector2 OnScreen(Vector3 world) const {
        const Vector3 p = scene.rig.camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Drags the finger by `step` pixels a frame until `reached` holds for the point the tool works on;
    // returns the pixels dragged, or a negative number when it never got there.
    float DragUntil(Vector2 step, const std::function<bool(Vector3)>& reached) {
        Vector2 finger(size.width * 0.5f, size.height * 0.5f);
        script->Press(engine::Time::FrameCount() + 1, finger);
        runner.Step();
        float dragged = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            const auto at = OnArch(CurrentTool()->GetRay());
            if (at && reached(*at)) {
                script->Release(engine::Time::FrameCount() + 1, finger);
                runner.Step();
                return dragged;
            }
            finger += step;
            dragged += step.Magnitude();
            script->MoveTo(engine::Time::FrameCount() + 1, finger);
            runner.Step();
        }
        return -1.0f;
    }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    engine::ScriptedInput* script = nullptr;
    GameScene scene;
    ScreenSize size{1280, 720};
};

TEST_P(ToolControlTest, ADragBetweenTheArchesIsComfortableAndFollowsTheFingerAtEveryScreenSize) {
    {
        StartAt(0);
        // From below the lower arch, straight up past the upper one, in the middle of the mouth.
        Pose(ToothYaw(4), LowerToothHeight - 0.4f);
        const Vector3 lower = ToothPosition(TeethPerArch + 4);
        const Vector3 upper = ToothPosition(4);
        const float toLower = DragUntil({0.0f, 1.0f}, [&](Vector3 p) { return p.y >= lower.y; });
        const float between = DragUntil({0.0f, 1.0f}, [&](Vector3 p) { return p.y >= upper.y; });
        ASSERT_GE(toLower, 0.0f);
        ASSERT_GT(between, 0.0f);
        // Neither a flick nor a long haul, on a phone as on a desktop window.
        EXPECT_GE(between, 100.0f);
        EXPECT_LE(between, 300.0f);
        // The point worked on moves about as far across the picture as the finger does.
        const float onScreen = std::abs(OnScreen(upper).y - OnScreen(lower).y);
        EXPECT_GT(between / onScreen, 0.75f) << between << " px dragged for " << onScreen << " px on screen";
        EXPECT_LT(between / onScreen, 1.35f) << between << " px dragged for " << onScreen << " px on screen";
    }
}

TEST_P(ToolControlTest, ASidewaysDragBringsTheToolToTheToothThePlayerLooksAt) {
    {
        StartAt(0);
        const Vector3 from = ToothPosition(TeethPerArch + 4);
        const Vector3 to = ToothPosition(TeethPerArch + 2);
        Pose(180.0f, from.y);
        const float toFirst = DragUntil({-1.0f, 0.0f}, [&](Vector3 p) { return YawOf(p) >= YawOf(from); });
        const float across = DragUntil({-1.0f, 0.0f}, [&](Vector3 p) { return YawOf(p) >= YawOf(to); });
        ASSERT_GE(toFirst, 0.0f);
        ASSERT_GT(across, 0.0f);
        runner.RunFrames(120, 1.0f / 60.0f);  // the camera settles where it follows to
        // The tool crosses the picture under the finger; the mouth does not turn away beneath it.
        const float onScreen = std::abs(OnScreen(to).x - OnScreen(from).x);
        EXPECT_GT(across / onScreen, 0.75f) << across << " px dragged for " << onScreen << " px on screen";
        EXPECT_LT(across / onScreen, 1.35f) << across << " px dragged for " << onScreen << " px on screen";
    }
}

TEST_P(ToolControlTest, TheToolsBodyNeverHidesThePointItWorksOn) {
    // The shipped level with all four tools.
    {
        StartAt(9);
        ASSERT_EQ(scene.game->Tasks().size(), 4u);
        const engine::LayerMask teeth = engine::LayerMask::GetMask({"Tooth"});
        for (std::size_t task = 0; task < scene.game->Tasks().size(); ++task) {
            if (task > 0) {
                scene.rig.toolBox->HideTool();
                scene.rig.toolBox->ShowNextTool();
            }
            Tool* tool = CurrentTool();
            ASSERT_NE(tool, nullptr);
            for (int i = 0; i < ToothCount; ++i) {
                SCOPED_TRACE("tool " + std::to_string(static_cast<int>(tool->Type())) + ", tooth " +
                             std::to_string(i));
                // Where a player works: the rig at the tooth's yaw and height, corrected until the ray
                // meets the tooth's middle.
                const Vector3 centre = ToothPosition(i);
                float yaw = ToothYaw(i);
                float height = centre.y;
                for (int step = 0; step < 4; ++step) {
                    Pose(yaw, height);
                    const auto at = OnArch(tool->GetRay());
                    ASSERT_TRUE(at.has_value());
                    yaw += engine::Mathf::DeltaAngle(YawOf(*at), YawOf(centre));
                    height += centre.y - at->y;
                }
                engine::RaycastHit hit;
                ASSERT_TRUE(engine::Physics::Raycast(tool->GetRay(), hit, Game::MaxRaycastDistance, teeth));
                ASSERT_EQ(hit.GetTransform(), scene.teeth[static_cast<std::size_t>(i)].root->GetTransform());
                const Vector3 eye = scene.rig.camera->GetTransform()->Position();
                for (auto* part : tool->GetComponentsInChildren<engine::MeshRenderer>()) {
                    EXPECT_FALSE(SegmentCrosses(*part, eye, hit.point)) << part->GetGameObject()->Name();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndDesktops, ToolControlTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return Name(info.param); });

}  // namespace
}  // namespace Molaris::Content
