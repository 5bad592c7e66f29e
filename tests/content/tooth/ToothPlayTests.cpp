// Built teeth treated the way the level treats them: tool rays from the front on the layers the level uses,
// the cleaner's sphere around its hit, swipes while pulling. Every task can be finished on built content.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/tooth/ToothBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/configuration/Config.h"
#include "game/level/GameLink.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"

namespace Molaris::Content {
namespace {

using engine::Vector3;

// The level's side of a pull: pauses and attachments are counted.
class PlayLevel : public engine::Behaviour, public GameControl {
public:
    bool paused = false;
    int attachments = 0;
    void Pause(bool value) override { paused = value; }
    void AttachInstrumentTo(engine::Transform* transform) override { attachments += transform ? 1 : -1; }
};

// Aims a tool at (x, y) of the mouth from the front and acts for one frame, as the level's tool step does.
class ToolHand : public engine::Behaviour {
public:
    std::vector<Tooth*> teeth;
    Action action = Action::None;
    float radius = 0.1f;
    Vector3 aim;
    bool acting = false;
    bool swiping = false;
    PlayLevel* level = nullptr;

    void Update() override {
        if (acting) Act();
        if (swiping) {
            for (Tooth* tooth : teeth) tooth->ApplySwipe(action, 4.0f);
        }
    }

private:
    void Act() {
        const engine::Ray ray({aim.x, aim.y, -5.0f}, {0.0f, 0.0f, 1.0f});
        engine::RaycastHit hit;
        if (action == Action::Clean) {
            if (!engine::Physics::Raycast(ray, hit, 1000.0f, engine::LayerMask::GetMask({"TargetArea"})))
                return;
            for (engine::Collider* collider : engine::Physics::OverlapSphere(hit.point, radius * 2.0f)) {
                if (auto* tooth = collider->GetComponent<Tooth>())
                    tooth->ApplyAction(action, hit.point, radius);
            }
            return;
        }
        if (!engine::Physics::Raycast(ray, hit, 1000.0f, engine::LayerMask::GetMask({"Tooth"}))) return;
        if (action == Action::Pull && level && level->paused) return;
        if (auto* tooth = hit.collider->GetComponent<Tooth>()) tooth->ApplyAction(action, hit.point, radius);
    }
};

class ToothPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto config = std::make_shared<Configuration::Config>();
        config->fillTime = 0.5f;
        config->pullTime = 0.5f;
        config->insertTime = 0.5f;
        config->targetPartRemoveTime = 0.3f;
        config->invalidPartRemoveTime = 2.0f;
        config->cleanRadius = 0.15f;
        config->cutRadius = 0.12f;
        Configuration::Config::SetInstance(config);
        level = engine::GameObject::Create("Level")->AddComponent<PlayLevel>();
        GameLink::SetGame(level);
        hand = engine::GameObject::Create("Hand")->AddComponent<ToolHand>();
        hand->level = level;
        left = BuildTooth("Left", nullptr, {-0.7f, 0.0f, 0.0f});
        right = BuildTooth("Right", nullptr, {0.7f, 0.0f, 0.0f});
        hand->teeth = {left.tooth, right.tooth};
    }
    void TearDown() override { Configuration::Config::SetInstance(nullptr); }

    // Works the task at the points in turn (a few frames each) until every tooth is done with it.
    bool Treat(Action action, float radius, const std::vector<Vector3>& points, bool swipe = false) {
        hand->action = action;
        hand->radius = radius;
        hand->acting = true;
        hand->swiping = swipe;
        for (int round = 0; round < 40; ++round) {
            for (Vector3 point : points) {
                hand->aim = point;
                runner.RunFrames(3, 0.05f);
            }
            if (left.tooth->IsDone(action) && right.tooth->IsDone(action)) break;
        }
        hand->acting = false;
        hand->swiping = false;
        left.tooth->OnCompleted(action);
        right.tooth->OnCompleted(action);
        return left.tooth->IsDone(action) && right.tooth->IsDone(action);
    }
    // Sweeps the front of a tooth centred at x.
    static std::vector<Vector3> Sweep(float x, float top) {
        std::vector<Vector3> points;
        for (float y = top; y >= -0.4f; y -= 0.15f) {
            for (float dx = -0.35f; dx <= 0.36f; dx += 0.15f) points.push_back({x + dx, y, 0.0f});
        }
        return points;
    }

    engine::HeadlessRunner runner;
    PlayLevel* level = nullptr;
    ToolHand* hand = nullptr;
    ToothParts left;
    ToothParts right;
};

TEST_F(ToothPlayTest, CleanCutFillAndPullFinishBothTeeth) {
    left.tooth->Init({Action::Clean, Action::Cutting, Action::Fill});
    right.tooth->Init({Action::Pull});

    EXPECT_TRUE(Treat(Action::Clean, 0.15f, Sweep(-0.7f, 0.45f)));
    left.tooth->OnStarted(Action::Cutting);
    EXPECT_TRUE(Treat(Action::Cutting, 0.12f, Sweep(-0.7f, 0.55f)));
    EXPECT_TRUE(Treat(Action::Fill, 0.15f, {{-0.7f, 0.2f, 0.0f}}));
    EXPECT_TRUE(left.tooth->Completed());

    EXPECT_TRUE(Treat(Action::Pull, 1.0f, {{0.7f, 0.0f, 0.0f}}, true));
    EXPECT_TRUE(right.tooth->Completed());
    EXPECT_FALSE(level->paused);
    EXPECT_EQ(level->attachments, 0);  // attached once, returned once

    for (const ToothParts* parts : {&left, &right}) {
        EXPECT_TRUE(parts->tooth->resultContaier->GetGameObject()->ActiveSelf());
    }
    // The left tooth's finished look is what the drill left of it.
    EXPECT_NE(left.tooth->resultContaier->Find("ToothToCut"), nullptr);
}

}  // namespace
}  // namespace Molaris::Content
