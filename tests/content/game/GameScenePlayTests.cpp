// Every shipped level played to its end in the shipped scene with the shipped tuning, headless: a scripted
// finger drags the tool rig from tooth to tooth as a player would (sweeping the cleaner over the dirt,
// drilling the marked edge, holding the filler on the hole, working the forceps) within a casual player's
// time.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/game/GameScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "game/teeth/Tooth.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

constexpr int kShippedLevels = 12;
constexpr float kMaxStep = 25.0f;         // pixels a finger moves per frame at most
constexpr int kFramesPerLevel = 90 * 60;  // a minute and a half at 60 frames a second

class GameScenePlayTest : public ::testing::TestWithParam<int> {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        RegisterGameResources();
        Configuration::Config::Init();
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        engine::SceneManager::RegisterScene(std::string(GameSceneName),
                                            [this](engine::Scene&) { scene = BuildGameScene(); });
        engine::SceneManager::RegisterScene("MenuScene", [](engine::Scene&) {});
    }

    const Configuration::InputConfig& Tuning() const { return Configuration::Config::Instance().Input(); }
    float Yaw() const { return scene.rig.toolMove->Angle(); }
    float Height() const { return scene.rig.root->GetTransform()->Position().y; }
    int Task() const { return scene.game->CurrentTaskIndex(); }
    bool Finished() const { return scene.game->IsLevelFinished(); }

    void Frame() {
        script->MoveTo(engine::Time::FrameCount() + 1, finger);
        runner.Step();
        ++frames;
    }

    // One frame's drag towards the rig pose; true once there.
    bool DragTowards(float yaw, float height) {
        const float dx =
            engine::Mathf::Clamp((Yaw() - yaw) / Tuning().ToolHorizontalMoveK(), -kMaxStep, kMaxStep);
        const float dy =
            engine::Mathf::Clamp((height - Height()) / Tuning().ToolVerticalMoveK(), -kMaxStep, kMaxStep);
        if (std::abs(dx) < 0.5f && std::abs(dy) < 0.5f) return true;
        finger = finger + engine::Vector2(dx, dy);
        Frame();
        return false;
    }

    // Aims at tooth i, `across` degrees beside its middle and `up` units above (world) its centre, and holds
    // there for `hold` frames; stops early when `done` holds.
    void Visit(int tooth, float across, float up, int hold, const std::function<bool()>& done) {
        const float yaw = ToothYaw(tooth) + across;
        const float height = ToothPosition(tooth).y + up;
        for (int i = 0; i < 120 && !done() && !DragTowards(yaw, height); ++i) {
        }
        for (int i = 0; i < hold && !done(); ++i) Frame();
    }

    // Works the current task on one tooth until the tooth no longer needs it (or the frame budget is spent).
    void Treat(int index, Action action) {
        Tooth* tooth = scene.teeth[static_cast<std::size_t>(index)].tooth;
        const int task = Task();
        auto done = [&] { return Task() != task || !tooth->HasProblem(action) || frames > kFramesPerLevel; };
        // Towards the crown's edge: up for the lower teeth, down for the upper ones that hang from their gum.
        const float edge = index < TeethPerArch ? -1.0f : 1.0f;
        while (!done()) {
            switch (action) {
                case Action::Clean:
                    for (float up : {0.45f, 0.0f, -0.45f}) {
                        for (float across : {-2.2f, 0.0f, 2.2f}) Visit(index, across, up, 3, done);
                    }
                    break;
                case Action::Cutting:
                    for (float across : {-2.4f, 0.0f, 2.4f}) Visit(index, across, edge * 0.5f, 8, done);
                    break;
                case Action::Fill:
                    Visit(index, 0.0f, edge * 0.2f, 30, done);
                    break;
                case Action::Pull:
                    Visit(index, 0.0f, 0.0f, 1, [&] { return done() || scene.game->IsPaused(); });
                    // Holding on: the finger works the forceps to and fro until the new tooth is in.
                    for (int i = 0; scene.game->IsPaused() && !done(); ++i) {
                        finger.x += (i % 2 == 0) ? 14.0f : -14.0f;
                        Frame();
                    }
                    break;
                default:
                    FAIL() << "no way to treat action " << static_cast<int>(action);
            }
        }
    }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    engine::ScriptedInput* script = nullptr;
    GameScene scene;
    engine::Vector2 finger{640, 360};
    int frames = 0;
};

TEST_P(GameScenePlayTest, APlayerFinishesTheLevelInACasualTime) {
    const int levelNumber = GetParam();
    ASSERT_EQ(Leveling::LevelTable::Load(LevelTableResource)->Levels().size(),
              static_cast<std::size_t>(kShippedLevels))
        << "the shipped table changed: update kShippedLevels";
    Progress::SetLevel(levelNumber);
    runner.Start(GameSceneName);
    ASSERT_NE(scene.game, nullptr);
    const auto& level = *scene.game->levels[static_cast<std::size_t>(levelNumber)];
    ASSERT_EQ(scene.game->Tasks(), level.TasksOrder());

    script->Press(engine::Time::FrameCount() + 1, finger);
    runner.Step();
    while (!Finished() && frames <= kFramesPerLevel) {
        const int task = Task();
        const Action action = scene.game->CurrentTaskAction();
        for (const auto& entry : level.Tooths()) {
            if (Task() != task) break;
            if (scene.teeth[static_cast<std::size_t>(entry.index)].tooth->HasProblem(action))
                Treat(entry.index, action);
        }
        // A task nobody needs any more (a repeated action) ends on the next frame with a ray hit.
        if (Task() == task && !Finished()) Visit(4, 0.0f, 0.0f, 2, [&] { return Task() != task; });
    }
    EXPECT_TRUE(Finished()) << "task " << Task() << " of " << scene.game->Tasks().size() << " after "
                            << frames << " frames";
    RecordProperty("frames", frames);
    EXPECT_TRUE(Leveling::GameState::isLevelCompleted);
    for (const auto& entry : level.Tooths()) {
        EXPECT_TRUE(scene.teeth[static_cast<std::size_t>(entry.index)].tooth->Completed()) << entry.index;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, GameScenePlayTest, ::testing::Range(0, kShippedLevels));

}  // namespace
}  // namespace Molaris::Content
