// A steady frame of a level allocates nothing on the heap: the small level scene with a finger held on the
// screen and swaying over a tooth while a tool works on it (drill, filler, forceps), counted through the
// address sanitizer's allocator hooks (every malloc and operator new of the process), so the test runs in the
// asan build only. molaris-bench-frame_allocs measures the same, with allocation sites, in any build.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "game/configuration/Config.h"
#include "game/leveling/Action.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "tests/support/LevelSceneBuilder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace Molaris {
namespace {

bool counting = false;
std::size_t allocations = 0;

[[maybe_unused]] void OnMalloc(const volatile void*, std::size_t) {
    if (counting) ++allocations;
}
[[maybe_unused]] void OnFree(const volatile void*) {}

// Installs the hooks once per process; false when the build has no address sanitizer.
bool CountingAvailable() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
#else
    return false;
#endif
}

class SteadyFrameAllocationTest : public ::testing::TestWithParam<Action> {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        Configuration::Config::SetInstance(molaris_testing::EndlessWorkConfig({-0.6f, 0.8f}));
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        auto level = std::make_shared<Leveling::LevelData>();
        level->tasksOrder = {GetParam()};
        level->tooths = {Leveling::ToothData{0, {GetParam()}}};
        settings.levels = {level};
        engine::SceneManager::RegisterScene(
            "GameScene", [this](engine::Scene&) { scene = molaris_testing::BuildLevelScene(settings); });
    }
    void TearDown() override { counting = false; }

    void Frame() {
        script->MoveTo(engine::Time::FrameCount() + 1, finger);
        runner.Step();
    }
    void Sway(int i) {
        if (GetParam() == Action::Pull) {
            finger.x += i % 2 == 0 ? 12.0f : -12.0f;  // the forceps are worked side to side
        } else {
            finger.x += (i / 10) % 2 == 0 ? 2.0f : -2.0f;
            finger.y += (i / 20) % 2 == 0 ? 1.5f : -1.5f;
        }
    }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    engine::ScriptedInput* script = nullptr;
    molaris_testing::LevelSceneSettings settings;
    molaris_testing::LevelScene scene;
    engine::Vector2 finger{640, 360};
};

TEST_P(SteadyFrameAllocationTest, AFrameWithTheToolAtWorkAllocatesNothing) {
    if (!CountingAvailable())
        GTEST_SKIP() << "allocations are counted through the address sanitizer (asan build)";
    Progress::SetLevel(0);
    runner.Start("GameScene");
    script->Press(engine::Time::FrameCount() + 1, finger);
    runner.Step();
    // Onto tooth 0, then warm up until the lists have their sizes.
    const float targetYaw = molaris_testing::ToothYaw(settings, 0);
    for (int i = 0; i < 120; ++i) {
        finger.x += engine::Mathf::Clamp((scene.rig.toolMove->Angle() - targetYaw) / 0.1f, -30.0f, 30.0f);
        Frame();
    }
    for (int i = 0; i < 120; ++i) {
        Sway(i);
        Frame();
    }
    ASSERT_FALSE(scene.game->IsLevelFinished());

    std::size_t worst = 0;
    int worstFrame = -1;
    for (int i = 0; i < 120; ++i) {
        Sway(i);
        script->MoveTo(engine::Time::FrameCount() + 1, finger);  // the script's own entry is not counted
        allocations = 0;
        counting = true;
        runner.Step();
        counting = false;
        if (allocations > worst) {
            worst = allocations;
            worstFrame = i;
        }
    }
    EXPECT_EQ(worst, 0u) << "frame " << worstFrame << " of the steady frames allocated";
    EXPECT_FALSE(scene.game->IsLevelFinished());
    EXPECT_EQ(scene.game->CurrentTaskIndex(), 0);
    if (GetParam() == Action::Pull) {
        EXPECT_TRUE(scene.game->IsPaused()) << "the forceps never took hold";
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, SteadyFrameAllocationTest,
                         ::testing::Values(Action::Cutting, Action::Fill, Action::Pull),
                         [](const auto& info) { return ToString(info.param); });

}  // namespace
}  // namespace Molaris
