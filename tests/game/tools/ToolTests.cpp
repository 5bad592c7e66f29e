/*
 * Checks which way tools face, how they turn from side to side, what they reach and when the
 * cleaner blows air. Rotate compares the rig's yaw with the flip bounds in the configuration and
 * may change the flip state. The visible turn then plays out over the following frames, so tests
 * of the state read it straight after the call, while tests of the angle run the runner first. The
 * remaining tests set the kinds side by side, since the forceps has neither sides nor aim.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/CleanerTool.h"
#include "game/tools/DrillTool.h"
#include "game/tools/FillerTool.h"
#include "game/tools/ForcepsTool.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

// The local yaw of a tool as a signed angle (-180..180).
float SignedYaw(const Tool& tool) {
    // A yaw read as 340 becomes -20, so turns to either side can be compared around 0.
    return engine::Mathf::DeltaAngle(0, tool.GetTransform()->LocalEulerAngles().y);
}

class SideFlipTest : public ToolTest {
protected:
    SideFlipTest() {
        // Yaws from 170 to 190, both ends included, form a band in which the tool keeps the side
        // it has.
        Tuning().toolFlipAngleBounds = {170, 190};
        drill = engine::GameObject::Create("Drill")->AddComponent<DrillTool>();
    }
    // Turns the rig to each yaw in turn and returns the flip state after each.
    std::vector<std::int16_t> Turn(const std::vector<float>& yaws) {
        std::vector<std::int16_t> states;
        for (float yaw : yaws) {
            // The offset stays the same for all yaws, so a change of side can come from the yaw
            // alone.
            drill->Rotate(Vector3(0, yaw, 0), 1.0f);
            states.push_back(drill->FlipState());
        }
        return states;
    }

    DrillTool* drill = nullptr;
};

TEST_F(SideFlipTest, FlipsOnlyOnLeavingTheBoundsTowardsTheOtherSide) {
    constexpr std::int16_t L = Tool::LEFT, R = Tool::RIGHT;
    struct Case {
        std::vector<float> yaws;
        std::vector<std::int16_t> states;
    };
    // In the last case 169 turns the tool right, and 175, 189 and 165 keep it there. Then 191
    // passes the upper bound and turns it left, 200 and 180 change nothing, and 169 turns it right
    // again.
    const std::vector<Case> cases = {
        // Between the bounds nothing happens, however often.
        {{180, 171, 189, 170, 190, 175}, {L, L, L, L, L, L}},
        // Above the upper bound while facing left: still left (only right turns back from there).
        {{200, 250}, {L, L}},
        // Below the lower bound: to the right, once; back to the left only above the upper bound.
        {{169, 160, 175, 189, 165, 191, 200, 180, 169}, {R, R, R, R, R, L, L, L, R}},
    };
    for (const Case& c : cases) {
        drill->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        // Start each case facing left again.
        while (drill->FlipState() != Tool::LEFT) drill->Rotate(Vector3(0, 300, 0), 0);
        EXPECT_EQ(Turn(c.yaws), c.states);
    }
}

TEST_F(SideFlipTest, TheFlipTurnsTheShortWayToTheSideAngleOverFlipTime) {
    drill->flipAngle = 20;
    drill->flipTime = 0.5f;
    runner.Step(0.1f);  // first update: the bounds are read
    drill->Rotate(Vector3(0, 100, 0), -5);
    EXPECT_EQ(drill->FlipState(), Tool::RIGHT);

    // A quarter of a second is half the flip time, where an even turn would stand at -10.
    runner.Step(0.25f);
    const float halfway = SignedYaw(*drill);
    EXPECT_LT(halfway, -5.0f);  // eased out: past the middle of 0 .. -20 at half time
    EXPECT_GT(halfway, -20.0f);
    // Together with the step above this makes 0.55 seconds, just past the flip time of 0.5, so the
    // turn has ended.
    runner.RunFrames(3, 0.1f);
    EXPECT_NEAR(SignedYaw(*drill), -20.0f, 1e-3f);
    EXPECT_FALSE(drill->Turning());

    // And back to the left: +20, passing through 0 rather than round the back.
    drill->Rotate(Vector3(0, 250, 0), 5);
    runner.Step(0.25f);
    // A turn the long way round would pass through 180 and fall outside these two limits.
    EXPECT_GT(SignedYaw(*drill), -20.0f);
    EXPECT_LT(SignedYaw(*drill), 20.0f);
    runner.RunFrames(3, 0.1f);
    EXPECT_NEAR(SignedYaw(*drill), 20.0f, 1e-3f);
}

TEST_F(SideFlipTest, ATurnGoesOnWhileTheToolIsHidden) {
    drill->Rotate(Vector3(0, 100, 0), -5);
    runner.Step(0.1f);
    ASSERT_TRUE(drill->Turning());
    drill->GetGameObject()->SetActive(false);
    // The hidden frames bring the total to 0.6 seconds, past the default flip time of 0.5. The
    // turn must not depend on the object being active, or the tool would reappear at a
    // half-finished angle.
    runner.RunFrames(5, 0.1f);
    EXPECT_FALSE(drill->Turning());
    EXPECT_NEAR(SignedYaw(*drill), -20.0f, 1e-3f);
}

TEST_F(SideFlipTest, TheForcepsNeverFlipsSideways) {
    auto* forceps = engine::GameObject::Create("Forceps")->AddComponent<ForcepsTool>();
    // With a side tool, 100 would turn it right and 359 back to the left. The forceps stays at
    // NONE throughout.
    for (float yaw : {0.0f, 100.0f, 359.0f}) forceps->Rotate(Vector3(0, yaw, 0), 1);
    EXPECT_EQ(forceps->FlipState(), Tool::NONE);
    EXPECT_FALSE(forceps->Turning());
}

TEST_F(ToolTest, EachToolKindReachesAimsAndFacesAsItShould) {
    // The two radii differ from each other and from the forceps' 1, so a kind that reads the wrong
    // setting is noticed. The filler shares the cleaning radius.
    config->cleanRadius = 0.25f;
    config->cutRadius = 0.125f;
    struct Case {
        Tool* tool;
        ToolType type;
        float radius;
        bool hasAim;
        std::int16_t flipState;
    };
    auto* root = engine::GameObject::Create("Tools");
    auto add = [&](const char* name) { return engine::GameObject::Create(name, root->GetTransform()); };
    const std::vector<Case> cases = {
        {add("c")->AddComponent<CleanerTool>(), ToolType::Cleaner, 0.25f, true, Tool::LEFT},
        {add("d")->AddComponent<DrillTool>(), ToolType::Drill, 0.125f, true, Tool::LEFT},
        {add("f")->AddComponent<FillerTool>(), ToolType::Filler, 0.25f, true, Tool::LEFT},
        {add("p")->AddComponent<ForcepsTool>(), ToolType::Forceps, 1.0f, false, Tool::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(c.tool->Type(), c.type);
        EXPECT_FLOAT_EQ(c.tool->GetRadius(), c.radius);
        EXPECT_EQ(c.tool->HasAim(), c.hasAim);
        EXPECT_EQ(c.tool->FlipState(), c.flipState);
        EXPECT_FLOAT_EQ(c.tool->FlipTime(), 0.5f);
    }
}

TEST_F(ToolTest, ACopyOfATurnedToolStartsFacingLeftWithItsAim) {
    Tuning().toolFlipAngleBounds = {170, 190};
    struct Case {
        Tool* tool;
        std::int16_t copied;
    };
    const std::vector<Case> cases = {
        {engine::GameObject::Create("c")->AddComponent<CleanerTool>(), Tool::LEFT},
        {engine::GameObject::Create("d")->AddComponent<DrillTool>(), Tool::LEFT},
        {engine::GameObject::Create("f")->AddComponent<FillerTool>(), Tool::LEFT},
        {engine::GameObject::Create("p")->AddComponent<ForcepsTool>(), Tool::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool->Type()));
        c.tool->Rotate(Vector3(0, 100, 0), 1);  // below the lower bound: a side tool turns right
        // The original may be facing right and still turning at this point, but the copy must
        // start from its kind's initial state.
        Tool* copy = engine::Instantiate(*c.tool);
        EXPECT_EQ(copy->FlipState(), c.copied);
        // The expected side doubles as the expected aim: the three kinds that start on the left
        // have one, the forceps does not.
        EXPECT_EQ(copy->HasAim(), c.copied == Tool::LEFT);
    }
}

TEST_F(ToolTest, TheBaseRayRunsFromTheToolAlongItsForwardAxis) {
    auto* drill = engine::GameObject::Create("Drill")->AddComponent<DrillTool>();
    drill->GetTransform()->SetPosition(Vector3(1, 2, 3));
    // A yaw of 90 degrees carries the forward axis from +Z to +X, which gives the direction
    // expected below.
    drill->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
    const engine::Ray ray = drill->GetRay();
    EXPECT_EQ(ray.origin, Vector3(1, 2, 3));
    EXPECT_EQ(ray.direction, Vector3(1, 0, 0));
}

TEST_F(ToolTest, TheCleanerBlowsAirOnlyWhileActiveAndNeverAsAFiller) {
    struct Case {
        ToolType type;
        std::vector<bool> flags;
        std::vector<bool> playing;
    };
    const std::vector<Case> cases = {
        {ToolType::Cleaner, {true, true, false, false, true}, {true, true, false, false, true}},
        {ToolType::Filler, {true, true, false, true}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* object = engine::GameObject::Create("Cleaner");
        // The object stays inactive until its type and effect are set, so that nothing runs on
        // waking with half the fields filled in.
        object->SetActive(false);
        auto* cleaner = object->AddComponent<CleanerTool>();
        // The second case is a cleaner component marked as a filler: the type decides whether air
        // is blown, not the class.
        cleaner->type = c.type;
        auto* fx = engine::GameObject::Create("AirFx", object->GetTransform())
                       ->AddComponent<engine::ParticleSystem>();
        fx->playOnAwake = false;
        cleaner->toolAirFx = fx;
        object->SetActive(true);
        runner.Step();
        // Nothing plays after the first frame, so what is recorded below comes from the calls to
        // Active.
        EXPECT_FALSE(fx->IsPlaying());
        std::vector<bool> playing;
        for (bool flag : c.flags) {
            cleaner->Active(flag);
            // The state is read right after the call with no frame between, so the effect has to
            // start and stop at once. Repeating a flag must leave it as it is.
            playing.push_back(fx->IsPlaying());
        }
        EXPECT_EQ(playing, c.playing);
    }
}

}  // namespace
}  // namespace Molaris::testing
