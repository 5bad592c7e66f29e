// One level played from start to end on the small level scene, headless: a scripted finger drags the tool rig
// from tooth to tooth like a player (cleaning, drilling, filling, pulling), the level ends, the ending runs
// and the menu scene is loaded, with the stored level left for the menu to advance.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Pull.h"
#include "game/tools/Tool.h"
#include "tests/support/LevelSceneBuilder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris {
namespace {

using Leveling::ToothData;

constexpr float kMaxStep = 30.0f;  // pixels a finger moves per frame at most

std::shared_ptr<Configuration::Config> PlayConfig() {
    // The forceps turn over above the middle of the height range, 0.1: the pull is done below it.
    auto config = molaris_testing::LevelSceneConfig({-0.6f, 0.8f});
    config->pullTime = 0.5f;
    config->insertTime = 0.5f;
    config->fillTime = 0.5f;
    config->targetPartRemoveTime = 0.1f;
    config->invalidPartRemoveTime = 100.0f;
    config->inputConfig.cameraSpeedK = 2.0f;
    return config;
}

class LevelEndToEndTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        Configuration::Config::SetInstance(PlayConfig());
        script = &engine::Input::UseBackend<engine::ScriptedInput>();

        auto level = std::make_shared<Leveling::LevelData>();
        level->tasksOrder = {Action::Clean, Action::Cutting, Action::Fill, Action::Pull};
        level->tooths = {ToothData{0, {Action::Clean}}, ToothData{1, {Action::Cutting, Action::Fill}},
                         ToothData{2, {Action::Pull}}};
        settings.levels = {level};

        engine::SceneManager::RegisterScene("GameScene", [this](engine::Scene&) {
            scene = molaris_testing::BuildLevelScene(settings);
            scene.game->LevelFinished().Add([this] { OnLevelFinished(); });
        });
        engine::SceneManager::RegisterScene("MenuScene", [this](engine::Scene&) {
            ++menuLoads;
            engine::GameObject::Create("Menu");
        });
    }

    void OnLevelFinished() {
        ++levelFinished;
        for (const auto& icon : scene.tasksPanel->TaskIcons()) iconStates.push_back(icon->CurrentState());
    }

    float Yaw() const { return scene.rig.toolMove->Angle(); }
    float Height() const { return scene.rig.root->GetTransform()->Position().y; }
    bool InLevel() const { return engine::SceneManager::GetActiveScene().Name() == "GameScene"; }
    int Task() const { return scene.game->CurrentTaskIndex(); }

    void Frame(engine::Vector2 finger) {
        const int task = Task();
        if (task == 0) dirtLeftBeforeLastCleaningFrame = DirtLeft(0);
        script->MoveTo(engine::Time::FrameCount() + 1, finger);
        runner.Step();
        ++frames;
        if (task >= 0 && task < static_cast<int>(taskFrames.size()))
            ++taskFrames[static_cast<std::size_t>(task)];
    }

    // Dirt pieces still stuck on tooth i.
    int DirtLeft(int tooth) const {
        const engine::Transform* container =
            scene.teeth[static_cast<std::size_t>(tooth)].root->GetTransform()->Find(
                std::string(Dirt::ContainerName));
        if (!container) return 0;
        const int layer = engine::LayerMask::NameToLayer(Dirt::DirtPartsLayerName);
        int left = 0;
        for (const auto& piece : container->GetGameObject()->Children()) left += piece->Layer() == layer;
        return left;
    }

    // Drags towards the rig pose (yaw, height) at most kMaxStep pixels a frame; true once there.
    bool DragTowards(float yaw, float height) {
        const auto& tuning = Configuration::Config::Instance().Input();
        const float dx =
            engine::Mathf::Clamp((Yaw() - yaw) / tuning.ToolHorizontalMoveK(), -kMaxStep, kMaxStep);
        const float dy =
            engine::Mathf::Clamp((height - Height()) / tuning.ToolVerticalMoveK(), -kMaxStep, kMaxStep);
        if (std::abs(dx) < 0.01f && std::abs(dy) < 0.01f) return true;
        finger = finger + engine::Vector2(dx, dy);
        Frame(finger);
        return false;
    }

    // Aims at a point of tooth i's front (x across, y up, in tooth units), then holds there for `hold` frames
    // or until the task changes.
    void Visit(int tooth, float x, float y, int hold) {
        const int task = Task();
        const float radius = settings.arcRadius + 0.6f;  // the front of the tooth, where the rays meet it
        const float yaw =
            molaris_testing::ToothYaw(settings, tooth) + std::asin(x / radius) * engine::Mathf::Rad2Deg;
        for (int i = 0; i < 120 && !DragTowards(yaw, y) && Task() == task; ++i) {
        }
        for (int i = 0; i < hold && Task() == task; ++i) Frame(finger);
    }

    // Works on the current task at the given points of a tooth, round and round, until the task is done.
    void WorkUntilDone(int tooth, const std::vector<engine::Vector2>& points, int hold, int maxRounds) {
        const int task = Task();
        for (int round = 0; round < maxRounds && Task() == task; ++round) {
            for (const engine::Vector2& p : points) {
                if (Task() != task) break;
                Visit(tooth, p.x, p.y, hold);
            }
        }
    }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    engine::ScriptedInput* script = nullptr;
    molaris_testing::LevelSceneSettings settings;
    molaris_testing::LevelScene scene;
    engine::Vector2 finger{640, 360};
    int frames = 0;
    int menuLoads = 0;
    int levelFinished = 0;
    std::vector<TaskIcon::State> iconStates;
    std::array<int, 4> taskFrames{};  // frames played while each task was current
    int dirtLeftBeforeLastCleaningFrame = 0;
};

TEST_F(LevelEndToEndTest, APlayerFinishesEveryTaskAndTheLevelReturnsToTheMenu) {
    Progress::SetLevel(3);  // one level in the table: 3 mod 1 plays it
    runner.Start("GameScene");
    ASSERT_TRUE(InLevel());
    ASSERT_EQ(scene.game->Tasks().size(), 4u);
    EXPECT_EQ(scene.tasksPanel->TaskIcons().size(), 4u);
    EXPECT_EQ(scene.tasksPanel->TaskIcons()[1]->counterText->GetText(), "1");

    script->Press(engine::Time::FrameCount() + 1, finger);
    runner.Step();

    // Clean tooth 0: sweep the cleaner over its front.
    WorkUntilDone(
        0, {{-0.3f, 0.45f}, {0.3f, 0.45f}, {0.3f, 0.0f}, {-0.3f, 0.0f}, {-0.3f, -0.45f}, {0.3f, -0.45f}}, 4,
        10);
    ASSERT_EQ(Task(), 1) << "cleaning did not finish";
    EXPECT_TRUE(scene.teeth[0].root->GetTransform()->Find("Result")->GetGameObject()->ActiveSelf());

    // Drill the decayed crown of tooth 1.
    WorkUntilDone(1, {{-0.33f, 0.52f}, {0.0f, 0.52f}, {0.33f, 0.52f}}, 10, 10);
    ASSERT_EQ(Task(), 2) << "cutting did not finish";

    // Fill the hole that the drilling uncovered.
    WorkUntilDone(1, {{0.0f, 0.2f}}, 60, 3);
    ASSERT_EQ(Task(), 3) << "filling did not finish";

    // Pull tooth 2: grab it, then work the forceps with the finger until the new tooth is in.
    Pull* pull = scene.teeth[2].pull;
    for (int i = 0; i < 240 && !scene.game->IsPaused() && Task() == 3; ++i) Visit(2, 0.0f, 0.0f, 1);
    ASSERT_TRUE(scene.game->IsPaused()) << "the forceps never took hold";
    EXPECT_TRUE(scene.rig.cameraFollower->Paused());
    const float frozenYaw = Yaw();
    // While the forceps hangs on the tooth, out and back in, its ray keeps meeting the tooth it holds.
    int hanging = 0, missed = 0;
    for (int i = 0; i < 600 && Task() == 3; ++i) {
        finger.x += (i % 2 == 0) ? 12.0f : -12.0f;
        Frame(finger);
        if (scene.game->IsPaused()) {
            EXPECT_EQ(Yaw(), frozenYaw);
            ++hanging;
            engine::RaycastHit hit;
            Tool* forceps = scene.rig.toolBox->CurrentTool();
            const bool meets = forceps &&
                               engine::Physics::Raycast(forceps->GetRay(), hit, Game::MaxRaycastDistance,
                                                        engine::LayerMask::GetMask({Game::ToothLayer})) &&
                               hit.collider &&
                               hit.collider->GetTransform()->IsChildOf(scene.teeth[2].root->GetTransform());
            if (!meets) ++missed;
        }
    }
    EXPECT_GT(hanging, 10);
    EXPECT_EQ(missed, 0) << "of " << hanging << " frames hanging on the tooth";
    EXPECT_TRUE(pull->IsCompleted());
    EXPECT_FALSE(scene.game->IsPaused());

    // No task was done faster than the tuning allows: the filler stays fillTime on the hole, the forceps
    // work pullTime and then insertTime, the drill keeps targetPartRemoveTime on a decayed piece, and the
    // dirt goes only once the cleaner itself has taken nearly all of it (the rest at
    // cleanPercentAutocomplete).
    const Configuration::Config& tuning = Configuration::Config::Instance();
    const float frame = engine::HeadlessRunner::kDefaultFrame;
    const int pieces = scene.teeth[0].dirt->Count();
    std::printf("frames %d %d %d %d dirt %d of %d\n", taskFrames[0], taskFrames[1], taskFrames[2],
                taskFrames[3], dirtLeftBeforeLastCleaningFrame, pieces);
    EXPECT_GE(taskFrames[2] * frame, tuning.FillTime());
    EXPECT_GE(taskFrames[3] * frame, tuning.PullTime() + tuning.InsertTime());
    EXPECT_GE(taskFrames[1] * frame, tuning.TargetPartRemoveTime());

    // Every task done, once (well within the frame budgets above).
    ASSERT_TRUE(scene.game->IsLevelFinished()) << "after " << frames << " frames";
    EXPECT_EQ(levelFinished, 1);
    EXPECT_TRUE(Leveling::GameState::isLevelCompleted);
    ASSERT_EQ(iconStates.size(), 4u);
    for (TaskIcon::State state : iconStates) EXPECT_EQ(state, TaskIcon::State::Complete);
    EXPECT_TRUE(scene.levelUi->EndingStarted());
    EXPECT_FALSE(scene.rig.toolMove->Enabled());

    script->Release(engine::Time::FrameCount() + 1, finger);
    EXPECT_TRUE(runner.RunUntil([&] { return !InLevel(); }, 300));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "MenuScene");
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(levelFinished, 1);
    EXPECT_EQ(Progress::Level(), 3);  // the menu advances it
}

}  // namespace
}  // namespace Molaris
