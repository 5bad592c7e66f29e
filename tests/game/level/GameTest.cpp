// The level run on a bare fixture scene: level choice, task list and counts, task switching, rays on the
// right layer, misses, swipes and the pull pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "plugin/desktop/AppsflyerStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#include "tests/game/level/GameFixture.h"
#include "tests/plugin/environment/DesktopPluginEnvironment.h"

namespace Molaris::level_tests {
namespace {

using Leveling::ToothData;

class GameTest : public GameFixture {
protected:
    bool Called(const std::string& call) const {
        return std::find(tasks->calls.begin(), tasks->calls.end(), call) != tasks->calls.end();
    }
};

TEST_F(GameTest, StoredLevelPicksByRemainderAndANegativeNumberPlaysTheFirstLevel) {
    struct Case {
        int stored;
        std::size_t expectedTasks;  // level k of the table has k + 1 tasks
    };
    // A negative stored number is damaged and reads as 0.
    const Case cases[] = {{0, 1}, {7, 3}, {10, 1}, {4, 5}, {-3, 1}, {-5, 1}};
    for (const Case& c : cases) {
        Progress::SetLevel(c.stored);
        std::vector<std::shared_ptr<Leveling::LevelData>> table;
        for (std::size_t k = 0; k < 5; ++k) table.push_back(Level(std::vector<Action>(k + 1, Action::Fill)));
        teeth.clear();
        Build(table);
        EXPECT_EQ(game->Tasks().size(), c.expectedTasks) << "stored " << c.stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), c.stored);  // the level run never writes the progress
    }
}

TEST_F(GameTest, EmptyLevelTableIsReportedAndTheLevelStandsStill) {
    engine::ScopedLogCapture log;
    Build({});
    const auto entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.type == engine::LogType::Error && e.text.find("LevelTable") != std::string::npos;
    }));
    EXPECT_EQ(game->CurrentTaskIndex(), -1);
    EXPECT_FALSE(game->IsLevelFinished());
    EXPECT_FALSE(rig.toolBox->GetGameObject()->ActiveSelf());
    for (const ProbeTooth& t : teeth) EXPECT_FALSE(t.tooth->HasProblem(Action::Clean));

    ProbeTool::aim = AtFront(0);
    Press();
    Hold(3);
    EXPECT_EQ(finishedRaised, 0);
    EXPECT_FALSE(Leveling::GameState::isLevelCompleted);
}

TEST_F(GameTest, ALevelStartsWhenThePluginCannotRecordAttributionAndTheFailureIsReported) {
    engine::ScopedDevelopmentBuild development{true};
    vxkit::testing::TempFolder folder;
    std::ofstream(folder.path / "plain-file") << "not a folder";
    // The program's attribution stand-in, its files moved below a plain file for this test (the service
    // keeps its class handle on that runtime).
    auto runtime = vxkit::testing::EnvironmentPlugin();
    ASSERT_NE(runtime, nullptr);
    vxkit::RegisterAppsflyerStandIn(*runtime, folder.path / "plain-file" / "VxAppsflyerManager");
    struct Restore {
        std::shared_ptr<engine::android::DesktopRuntime> runtime;
        ~Restore() {
            vxkit::RegisterAppsflyerStandIn(*runtime,
                                            vxkit::testing::EnvironmentPluginFolder() / "VxAppsflyerManager");
        }
    } restore{runtime};
    engine::ScopedLogCapture log;
    ASSERT_NO_THROW(
        Build({Level({Action::Clean, Action::Fill}, {ToothData{0, {Action::Clean, Action::Fill}}})}));
    EXPECT_EQ(game->CurrentTaskIndex(), 0);
    EXPECT_EQ(tasks->calls, (std::vector<std::string>{"init", "activate 0"}));
    const auto entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.type == engine::LogType::Warning && e.text.find("VxAppsflyerInit") != std::string::npos &&
               e.text.find("java.io.IOException") != std::string::npos;
    }));
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(GameTest, StartBuildsTasksWithCountsAndMakesTheFirstCurrent) {
    Build({Level({Action::Clean, Action::Fill, Action::Fill, Action::Pull},
                 {ToothData{0, {Action::Clean, Action::Fill}}, ToothData{1, {Action::Fill}},
                  ToothData{7, {Action::Pull}}})});  // no tooth 7: never looked up

    const std::vector<TaskData> expected{
        {Action::Clean, 1}, {Action::Fill, 2}, {Action::Fill, 2}, {Action::Pull, 0}};
    EXPECT_EQ(tasks->tasks, expected);
    EXPECT_EQ(tasks->calls, (std::vector<std::string>{"init", "activate 0"}));
    ASSERT_EQ(rig.toolBox->Tools().size(), 4u);
    EXPECT_EQ(rig.toolBox->CurrentIndex(), 0);
    EXPECT_EQ(game->CurrentTaskIndex(), 0);
    EXPECT_EQ(game->CurrentTaskAction(), Action::Clean);
    EXPECT_EQ(taskName->GetText(), "Clean");
    EXPECT_TRUE(tutorial->ActiveSelf());
    EXPECT_EQ(GameLink::Game(), static_cast<GameControl*>(game));
    // The tooth without an entry is initialised with nothing to do; the current task started on the teeth.
    EXPECT_FALSE(teeth[2].tooth->HasProblem(Action::Fill));
    EXPECT_EQ(teeth[0].For(Action::Clean).started, 1);
    EXPECT_EQ(teeth[0].For(Action::Fill).started, 0);
}

TEST_F(GameTest, FaceIsDressedWithTheMenusLookOnlyWhenThereIsOne) {
    Build({Level({Action::Fill})});
    EXPECT_TRUE(face->looks.empty());

    auto look = std::make_shared<Leveling::CharacterSettings>();
    look->features.faceType = Leveling::CharacterSettings::FaceType::Female;
    Leveling::GameState::character = look;
    Build({Level({Action::Fill})});
    ASSERT_EQ(face->looks.size(), 1u);
    EXPECT_EQ(face->looks[0].features.faceType, Leveling::CharacterSettings::FaceType::Female);
    Leveling::GameState::character.reset();
}

TEST_F(GameTest, TasksSwitchWhenNoToothNeedsThemAndTheLastFinishesTheLevel) {
    Build({Level({Action::Clean, Action::Fill, Action::Fill, Action::Pull},
                 {ToothData{0, {Action::Clean, Action::Fill}}, ToothData{1, {Action::Fill}},
                  ToothData{2, {Action::Pull}}})});
    teeth[0].For(Action::Clean).repairOnAction = true;
    ProbeProblem& pull = teeth[2].For(Action::Pull);
    pull.repaired = true;  // needed at the start, done before its task comes

    // Clean: the cleaner's ray meets tooth 0's target area; the tooth is cleaned and the task moves on.
    ProbeTool::aim = AtFront(0);
    Press();
    EXPECT_FALSE(tutorial->ActiveSelf());
    EXPECT_EQ(teeth[0].For(Action::Clean).actions, 1);
    EXPECT_EQ(tasks->calls,
              (std::vector<std::string>{"init", "activate 0", "count 0 0", "complete 0", "activate 1"}));
    EXPECT_EQ(game->CurrentTaskAction(), Action::Fill);
    EXPECT_EQ(taskName->GetText(), "Fill");
    EXPECT_EQ(teeth[0].For(Action::Clean).completed,
              2);  // by the tooth itself, then when the task was passed
    EXPECT_EQ(teeth[0].For(Action::Fill).started, 1);
    EXPECT_EQ(teeth[1].For(Action::Fill).started, 1);
    EXPECT_EQ(rig.toolBox->CurrentIndex(), 1);

    // Fill: one tooth repaired, the counter shows the other, the task stays.
    teeth[0].For(Action::Fill).repairOnAction = true;
    Hold();
    EXPECT_EQ(tasks->calls.back(), "count 1 1");
    EXPECT_EQ(game->CurrentTaskIndex(), 1);
    teeth[1].For(Action::Fill).repaired = true;
    Hold();
    EXPECT_TRUE(Called("complete 1"));

    // The second Fill task and the Pull task (no tooth needs either any more) complete on their first frame
    // with a hit.
    EXPECT_EQ(game->CurrentTaskIndex(), 2);
    Hold();
    EXPECT_EQ(game->CurrentTaskIndex(), 3);
    EXPECT_EQ(finishedRaised, 0);
    MoveTo({700, 360});  // the finger moves in the finishing frame: no swipe is applied there
    EXPECT_TRUE(game->IsLevelFinished());
    EXPECT_EQ(game->CurrentTaskIndex(), 4);
    EXPECT_EQ(finishedRaised, 1);
    EXPECT_TRUE(Leveling::GameState::isLevelCompleted);
    EXPECT_TRUE(pull.swipes.empty());
    EXPECT_EQ(tasks->calls.back(), "activate 4");
    EXPECT_FALSE(rig.toolBox->GetGameObject()->ActiveSelf());

    // Finished: nothing more happens.
    const auto calls = tasks->calls.size();
    MoveTo({800, 360});
    Hold(3);
    EXPECT_EQ(tasks->calls.size(), calls);
    EXPECT_EQ(finishedRaised, 1);
}

TEST_F(GameTest, CleaningCastsOnTheTargetAreaAndReachesTheTeethAroundTheHit) {
    Build({Level({Action::Clean}, {ToothData{0, {Action::Clean}}})});
    // Through the tooth's body only: the cleaner sees no target area.
    ProbeTool::aim = DownThroughBody(0);
    Press();
    EXPECT_EQ(teeth[0].For(Action::Clean).actions, 0);
    EXPECT_TRUE(CurrentTool().active.empty());
    EXPECT_EQ(tasks->calls.size(), 2u);  // no counter refresh on a miss

    ProbeTool::aim = DownThroughTarget(0);
    Hold();
    EXPECT_EQ(teeth[0].For(Action::Clean).actions, 1);  // once: the tooth has one collider near the hit
    EXPECT_EQ(CurrentTool().active, std::vector<bool>{true});
    EXPECT_EQ(tasks->calls.back(), "count 0 1");
}

TEST_F(GameTest, OtherTasksCastOnTheToothLayer) {
    Build({Level({Action::Fill}, {ToothData{0, {Action::Fill}}})});
    ProbeTool::aim = DownThroughTarget(0);
    Press();
    EXPECT_EQ(teeth[0].For(Action::Fill).actions, 0);
    EXPECT_EQ(CurrentTool().active, std::vector<bool>{false});
    EXPECT_EQ(tasks->calls.size(), 2u);

    ProbeTool::aim = DownThroughBody(0);
    Hold();
    EXPECT_EQ(teeth[0].For(Action::Fill).actions, 1);
    EXPECT_EQ(CurrentTool().active, (std::vector<bool>{false, true}));
}

TEST_F(GameTest, MissesLeaveTheCleanerAsItWasAndWaitForAHitToComplete) {
    Build({Level({Action::Clean, Action::Cutting},
                 {ToothData{0, {Action::Clean}}, ToothData{1, {Action::Cutting}}})});
    ProbeTool::aim = AtFront(0);
    Press();
    ASSERT_EQ(CurrentTool().active, std::vector<bool>{true});
    ProbeTool::aim = Nowhere();
    teeth[0].For(Action::Clean).repaired = true;  // done, but no frame with a hit yet
    Hold(5);
    EXPECT_EQ(CurrentTool().active, std::vector<bool>{true});  // still active
    EXPECT_EQ(game->CurrentTaskIndex(), 0);

    ProbeTool::aim = AtFront(1);
    Hold();
    ASSERT_EQ(game->CurrentTaskAction(), Action::Cutting);
    ProbeTool& drill = CurrentTool();
    ProbeTool::aim = Nowhere();
    teeth[1].For(Action::Cutting).repaired = true;
    Hold(3);
    EXPECT_EQ(drill.active, (std::vector<bool>{false, false, false}));  // a miss deactivates it each frame
    EXPECT_EQ(game->CurrentTaskIndex(), 1);
}

TEST_F(GameTest, LiftingDeactivatesAndTheNextPressSwipesFromWhereTheLastEnded) {
    Build({Level({Action::Fill}, {ToothData{0, {Action::Fill}}, ToothData{1, {Action::Fill}}})});
    ProbeTool::aim = AtFront(0);
    Press({100, 100});
    MoveTo({130, 140});  // 50 px
    Hold(2);             // resting: no swipe
    Release({130, 140});
    EXPECT_EQ(CurrentTool().active.back(), false);
    Hold(2);
    Press({430, 540});  // 500 px from where the last press ended
    MoveTo({430, 543});

    const std::vector<float> expected{50.0f, 500.0f, 3.0f};
    EXPECT_EQ(teeth[0].For(Action::Fill).swipes, expected);
    EXPECT_EQ(teeth[1].For(Action::Fill).swipes, expected);  // every tooth gets the swipe
}

TEST_F(GameTest, PauseFreezesTheRigAndStopsPullingActionsButNotTheRest) {
    Build({Level({Action::Pull}, {ToothData{0, {Action::Pull}}})});
    game->Pause(true);
    EXPECT_TRUE(game->IsPaused());
    EXPECT_TRUE(rig.toolMove->Paused());
    EXPECT_TRUE(rig.cameraFollower->Paused());

    ProbeTool::aim = AtFront(0);
    Press({100, 100});
    MoveTo({110, 100});
    EXPECT_EQ(teeth[0].For(Action::Pull).actions, 0);
    EXPECT_EQ(CurrentTool().active, (std::vector<bool>{true, true}));
    EXPECT_EQ(tasks->calls.back(), "count 0 1");
    EXPECT_EQ(teeth[0].For(Action::Pull).swipes, std::vector<float>{10.0f});

    game->Pause(false);
    EXPECT_FALSE(rig.toolMove->Paused());
    EXPECT_FALSE(rig.cameraFollower->Paused());
    Hold();
    EXPECT_EQ(teeth[0].For(Action::Pull).actions, 1);
}

TEST_F(GameTest, AttachInstrumentMovesTheCurrentToolAndBack) {
    Build({Level({Action::Pull}, {ToothData{0, {Action::Pull}}})});
    auto* holder = engine::GameObject::Create("Holder");
    engine::Transform* toolTransform = rig.toolBox->CurrentTool()->GetTransform();
    game->AttachInstrumentTo(holder->GetTransform());
    EXPECT_EQ(toolTransform->Parent(), holder->GetTransform());
    game->AttachInstrumentTo(nullptr);
    EXPECT_EQ(toolTransform->Parent(), rig.toolBox->GetTransform());
}

TEST_F(GameTest, DestroyingTheLevelRestoresTheTimeScale) {
    Build({Level({Action::Fill}, {ToothData{0, {Action::Fill}}})});
    engine::Time::SetTimeScale(0.0f);
    engine::DestroyImmediate(game->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Molaris::level_tests
