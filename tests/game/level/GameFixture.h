#pragma once
// A bare level scene for the level run's tests: teeth made of a box on "Tooth" and a target box in front of
// it on "TargetArea", each carrying one probe problem per action that records what the tooth passes on; probe
// tools whose ray the test sets; a task strip that records its calls; the real tool rig and camera follower;
// scripted input and a temporary preferences store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/tools/ToolRigBuilder.h"
#include "content/tooth/ToothBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/level/TasksView.h"
#include "game/leveling/GameState.h"
#include "game/leveling/LevelData.h"
#include "game/leveling/Progress.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothProblem.h"
#include "game/tools/Tool.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::level_tests {

// Records every call of the level run on the task strip, as text.
class RecordingTasks : public TasksView {
public:
    std::vector<TaskData> tasks;
    std::vector<std::string> calls;

    void Init(const std::vector<TaskData>& value) override {
        tasks = value;
        calls.push_back("init");
    }
    void ActivateTask(std::int32_t i) override { calls.push_back("activate " + std::to_string(i)); }
    void ChangeTaskCount(std::int32_t i, std::int32_t n) override {
        calls.push_back("count " + std::to_string(i) + " " + std::to_string(n));
    }
    void CompleteTask(std::int32_t i) override { calls.push_back("complete " + std::to_string(i)); }
};

// Records the looks the level run dresses the face with.
class RecordingFace : public CharacterView {
public:
    std::vector<Leveling::CharacterSettings> looks;
    void Init(const Leveling::CharacterSettings& settings) override { looks.push_back(settings); }
};

// A tooth problem that answers one action and records what reaches it.
class ProbeProblem : public ToothProblem {
public:
    Action action = Action::Clean;
    bool repaired = false;
    bool repairOnAction = false;  // the first action repairs it
    int actions = 0;
    int started = 0;
    int completed = 0;
    std::vector<float> swipes;

    Action AssociatedAction() const override { return action; }
    bool HideNext() const override { return action != Action::Clean; }
    bool IsTargetFor(Action a) const override { return a == action; }
    void ApplyAction(Action, engine::Vector3, float) override {
        ++actions;
        if (repairOnAction) repaired = true;
    }
    void ApplySwipe(Action, float positionDelta) override { swipes.push_back(positionDelta); }
    void OnStarted() override { ++started; }
    void OnCompleted() override { ++completed; }

protected:
    bool IsRepaired() override { return repaired; }
};

// A tool whose ray is the one the test aims; records the active flags it is given.
class ProbeTool : public Tool {
public:
    ProbeTool() = default;
    ProbeTool(const ProbeTool& other) : Tool(other) {}

    static inline engine::Ray aim{engine::Vector3(0, 100, 0), engine::Vector3(0, 1, 0)};  // hits nothing
    std::vector<bool> active;

    engine::Ray GetRay() override { return aim; }
    float GetRadius() override { return 0.3f; }
    void Active(bool flag) override { active.push_back(flag); }
};

struct ProbeTooth {
    Tooth* tooth = nullptr;
    engine::GameObject* root = nullptr;
    ProbeProblem* problems[5] = {};  // by action value; [0] unused

    ProbeProblem& For(Action action) const { return *problems[static_cast<int>(action)]; }
};

class GameFixture : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    static constexpr float ToothSpacing = 3.0f;

    void SetUp() override {
        auto config = std::make_shared<Configuration::Config>();
        config->cleanRadius = 0.3f;
        config->inputConfig.toolFlipAngleBounds = {0.0f, 360.0f};
        Configuration::Config::SetInstance(config);
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        ProbeTool::aim = engine::Ray(engine::Vector3(0, 100, 0), engine::Vector3(0, 1, 0));
    }

    static std::shared_ptr<Leveling::LevelData> Level(std::vector<Action> tasks,
                                                      std::vector<Leveling::ToothData> teeth = {}) {
        auto level = std::make_shared<Leveling::LevelData>();
        level->tasksOrder = std::move(tasks);
        level->tooths = std::move(teeth);
        return level;
    }

    // Builds the scene for the level table; Awake (the level start) runs at the end.
    void Build(std::vector<std::shared_ptr<Leveling::LevelData>> levels, int toothCount = 3) {
        engine::Runtime::BuildScope scope;
        Content::RegisterLayers();
        for (int i = 0; i < toothCount; ++i) teeth.push_back(MakeTooth(i));

        auto toolTemplate = engine::Prefab::Create("ProbeTool");
        toolTemplate->Root()->AddComponent<ProbeTool>();
        templates.assign(5, toolTemplate);
        Content::ToolRigSettings rigSettings;
        rigSettings.toolTemplates = templates;
        rig = Content::BuildToolRigWithCamera(rigSettings);

        auto* hud = engine::GameObject::Create("Hud");
        tasks = hud->AddComponent<RecordingTasks>();
        taskName = engine::GameObject::Create("TaskName", hud->GetTransform())->AddComponent<engine::Text>();
        tutorial = engine::GameObject::Create("Tutorial", hud->GetTransform());
        tutorial->SetActive(false);

        face = engine::GameObject::Create("Face")->AddComponent<RecordingFace>();
        game = engine::GameObject::Create("Game")->AddComponent<Game>();
        game->face = face;
        game->cameraController = rig.cameraFollower;
        game->toolController = rig.toolMove;
        game->toolBox = rig.toolBox;
        for (const ProbeTooth& t : teeth) game->tooths.emplace_back(t.tooth);
        game->currentTaskName = taskName;
        game->tasksPanel = tasks;
        game->tutorial = tutorial;
        game->levels = std::move(levels);
        game->LevelFinished().Add([this] { ++finishedRaised; });
    }

    ProbeTooth MakeTooth(int index) {
        ProbeTooth t;
        t.root = engine::GameObject::Create("Tooth" + std::to_string(index));
        t.root->SetLayer(Content::ToothLayerIndex);
        t.root->GetTransform()->SetPosition(ToothCentre(index));
        t.root->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        auto* target = engine::GameObject::Create("Target", t.root->GetTransform());
        target->SetLayer(Content::TargetAreaLayerIndex);
        target->GetTransform()->SetLocalPosition({0, 0, -0.6f});
        target->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.05f});
        auto* result = engine::GameObject::Create("Result", t.root->GetTransform());
        result->SetActive(false);
        t.tooth = t.root->AddComponent<Tooth>();
        t.tooth->resultContaier = result->GetTransform();
        for (Action a : {Action::Clean, Action::Cutting, Action::Fill, Action::Pull}) {
            auto* problem = t.root->AddComponent<ProbeProblem>();
            problem->action = a;
            t.problems[static_cast<int>(a)] = problem;
        }
        return t;
    }

    static engine::Vector3 ToothCentre(int index) { return {ToothSpacing * static_cast<float>(index), 0, 0}; }

    // Rays: straight at a tooth's front (through its target area first), and straight down through the tooth
    // body only or through its target area only.
    static engine::Ray AtFront(int index) {
        return {ToothCentre(index) + engine::Vector3(0, 0, -5), {0, 0, 1}};
    }
    static engine::Ray DownThroughBody(int index) {
        return {ToothCentre(index) + engine::Vector3(0, 5, 0), {0, -1, 0}};
    }
    static engine::Ray DownThroughTarget(int index) {
        return {ToothCentre(index) + engine::Vector3(0, 5, -0.6f), {0, -1, 0}};
    }
    static engine::Ray Nowhere() { return {engine::Vector3(0, 100, 0), {0, 1, 0}}; }

    ProbeTool& CurrentTool() const { return dynamic_cast<ProbeTool&>(*rig.toolBox->CurrentTool()); }

    // Input for the coming frame, then the frame.
    std::int64_t NextFrame() const { return engine::Time::FrameCount() + 1; }
    void Press(engine::Vector2 at = {640, 360}) {
        script->Press(NextFrame(), at);
        runner.Step();
    }
    void MoveTo(engine::Vector2 at) {
        script->MoveTo(NextFrame(), at);
        runner.Step();
    }
    void Release(engine::Vector2 at = {640, 360}) {
        script->Release(NextFrame(), at);
        runner.Step();
    }
    void Hold(int frames = 1) { runner.RunFrames(frames); }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    engine::ScriptedInput* script = nullptr;
    std::vector<ProbeTooth> teeth;
    std::vector<std::shared_ptr<engine::Prefab>> templates;
    Content::ToolRig rig;
    RecordingTasks* tasks = nullptr;
    RecordingFace* face = nullptr;
    engine::Text* taskName = nullptr;
    engine::GameObject* tutorial = nullptr;
    Game* game = nullptr;
    int finishedRaised = 0;
};

}  // namespace Molaris::level_tests
