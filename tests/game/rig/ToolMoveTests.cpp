#include "tests/game/rig/RigTestSupport.h"

#include "engine/input/Screen.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

TEST_F(RigTest, AFingerDragTurnsThenRaisesTheRigAndTellsTheTool) {
    ProbeTool* tool = Begin({{Action::Cutting, 1}});
    script.FingerDown(1, 0, {500, 250}).FingerMove(2, 0, {520, 280}).FingerUp(3, 0, {520, 280});
    runner.RunFrames(4);

    // Right by 20 px lowers the yaw by 20 x 0.5; up by 30 px raises the rig by 30 x 0.01.
    EXPECT_NEAR(Yaw(), 170.0f, 1e-3f);
    EXPECT_NEAR(Height(), 0.8f, 1e-5f);
    ASSERT_EQ(tool->calls.size(), 2u);  // the began and ended frames move nothing
    EXPECT_EQ(tool->calls[0].what, "Rotate");
    EXPECT_NEAR(tool->calls[0].value.y, 170.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tool->calls[0].offset, 20.0f);
    EXPECT_EQ(tool->calls[1].what, "Move");
    EXPECT_NEAR(tool->calls[1].value.y, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(tool->calls[1].offset, 30.0f);
}

TEST_F(RigTest, WithAReferenceScreenTheFingersPixelsCountAsThoseOfTheReference) {
    // A reference of 2000 x 1000 on the 1000 x 500 screen: each pixel is two of the reference's; a screen of
    // the reference's width but twice its height (a phone held upright) counts by its tighter side too.
    Tuning().referenceScreenSize = {2000, 1000};
    Tuning().toolZoneSlideK = 0.2f;
    ProbeTool* tool = Begin({{Action::Cutting, 1}});
    script.FingerDown(1, 0, {500, 250}).FingerMove(2, 0, {510, 265}).FingerUp(3, 0, {510, 265});
    runner.RunFrames(4);
    EXPECT_NEAR(Yaw(), 170.0f, 1e-3f);   // 10 px right: 20 reference px x 0.5
    EXPECT_NEAR(Height(), 0.8f, 1e-5f);  // 15 px up: 30 reference px x 0.01
    EXPECT_FLOAT_EQ(tool->calls[0].offset, 20.0f);

    // Resting 10 px into the left side zone slides as fast as 20 reference px in.
    rig->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
    script.FingerDown(5, 0, {140, 250}).FingerUp(7, 0, {140, 250});
    runner.RunFrames(3);
    EXPECT_NEAR(Yaw(), 182.0f, 1e-3f);  // -(150 - 140) x 0.2 x 2 = -4, turning by 4 x 0.5

    EXPECT_FLOAT_EQ(Tuning().DragScale({2000, 4000}), 1.0f);
    EXPECT_FLOAT_EQ(Tuning().DragScale({1000, 4000}), 2.0f);
    EXPECT_FLOAT_EQ(Tuning().DragScale({0, 0}), 1.0f);
    Tuning().referenceScreenSize = {};
    EXPECT_FLOAT_EQ(Tuning().DragScale({1000, 500}), 1.0f);
}

TEST_F(RigTest, DraggingPastTheLimitsStopsAtThemAndTheToolIsStillTold) {
    ProbeTool* tool = Begin({{Action::Cutting, 1}});
    script.FingerDown(1, 0, {900, 100}).FingerMove(2, 0, {100, 400}).FingerMove(3, 0, {100, 450});
    runner.RunFrames(3);

    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);  // 180 + 800 x 0.5: held at the upper yaw limit
    EXPECT_NEAR(Height(), 1.0f, 1e-5f);
    ASSERT_EQ(tool->calls.size(), 4u);
    // The second frame changes nothing (the clamp holds), yet both calls come, with the finger's offsets.
    EXPECT_NEAR(tool->calls[2].value.y, 270.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tool->calls[2].offset, 0.0f);
    EXPECT_NEAR(tool->calls[3].value.y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(tool->calls[3].offset, 50.0f);
}

TEST_F(RigTest, WithoutAToolOrWithoutLimitsForItsKindTheRigStandsStill) {
    // No tool shown yet.
    script.FingerDown(1, 0, {500, 250}).FingerMove(2, 0, {600, 300});
    runner.RunFrames(2);
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
    EXPECT_FALSE(move->Limits().has_value());

    // A forceps has no limits in this configuration.
    ProbeTool* tool = Begin({{Action::Pull, 1}});
    script.FingerMove(3, 0, {700, 400}).FingerUp(4, 0, {700, 400});
    runner.RunFrames(2);
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
    EXPECT_NEAR(Height(), 0.5f, 1e-5f);
    EXPECT_TRUE(tool->calls.empty());
}

TEST_F(RigTest, WhilePausedTheFingerIsIgnored) {
    ProbeTool* tool = Begin({{Action::Cutting, 1}});
    move->Pause(true);
    script.FingerDown(1, 0, {500, 250}).FingerMove(2, 0, {600, 300}).FingerMove(3, 0, {10, 300});
    runner.RunFrames(3);
    EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
    EXPECT_TRUE(tool->calls.empty());

    move->Pause(false);
    script.FingerMove(4, 0, {20, 300});
    runner.Step();
    EXPECT_NEAR(Yaw(), 175.0f, 1e-3f);
}

TEST_F(RigTest, ARestingFingerInASideZoneKeepsTurningTheRig) {
    // 1000 px wide, middle zone 70 %: each side zone is 150 px wide.
    Tuning().toolZoneSlideK = 0.2f;
    struct Case {
        float zonePercent;
        float x;
        float yawPerFrame;  // towards a larger yaw is positive
    };
    const std::vector<Case> cases = {
        {70, 500, 0}, {70, 150, 0},  {70, 850, 0},  // the middle, and exactly on either zone edge
        {70, 140, 1},  // 10 px in: offset -10 x 0.2 = -2, turning by 2 x 0.5 = +1 degree
        {70, 0, 15},  {70, 860, -1}, {70, 1000, -15}, {100, 0, 0}, {100, 1000, 0},  // no side zones at all
    };
    std::int64_t frame = runner.GetRuntime().Clock().frameCount;
    ProbeTool* tool = Begin({{Action::Cutting, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zonePercent << "% at x=" << c.x);
        Tuning().toolMoveZonePercent = c.zonePercent;
        rig->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
        tool->calls.clear();
        script.FingerDown(frame + 1, 0, {c.x, 250}).FingerUp(frame + 4, 0, {c.x, 250});
        runner.RunFrames(2);  // began, then one resting frame
        EXPECT_NEAR(Yaw(), 180.0f + c.yawPerFrame, 1e-3f);
        runner.Step();  // a second resting frame turns as much again
        EXPECT_NEAR(Yaw(), 180.0f + 2 * c.yawPerFrame, 1e-3f);
        if (c.yawPerFrame != 0) {
            ASSERT_EQ(tool->calls.size(), 4u);  // each frame: a turn, then a vertical move by 0
            EXPECT_EQ(tool->calls[1].what, "Move");
            EXPECT_FLOAT_EQ(tool->calls[1].offset, 0.0f);
        } else {
            EXPECT_TRUE(tool->calls.empty());
        }
        runner.RunFrames(2);
        frame += 5;
    }
}

TEST_F(RigTest, WithNoSideZonesAFingerRestingOnTheScreenEdgeNeverTurnsTheRigAtAnyWidth) {
    Tuning().toolZoneSlideK = 0.2f;
    Tuning().toolMoveZonePercent = 100;
    std::int64_t frame = runner.GetRuntime().Clock().frameCount;
    Begin({{Action::Cutting, 1}});
    for (int width = 320; width <= 3840; width += 37) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        engine::Screen::SetSize(width, 720);
        rig->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));
        script.FingerDown(frame + 1, 0, {0.0f, 250}).FingerUp(frame + 3, 0, {0.0f, 250});
        runner.RunFrames(4);
        ASSERT_NEAR(Yaw(), 180.0f, 1e-4f);
        frame += 4;
    }
}

TEST_F(RigTest, ANewToolBringsItsOwnLimitsAndTheRigIsClampedOnItsNextMove) {
    Begin({{Action::Cutting, 1}, {Action::Fill, 1}});
    script.FingerDown(1, 0, {500, 250}).FingerMove(2, 0, {300, 250});
    runner.RunFrames(2);
    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);

    box->HideTool();
    box->ShowNextTool();                // the filler: yaw 170..190, height 0.2..0.4
    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);  // nothing moves until the finger does
    script.FingerMove(3, 0, {301, 250});
    runner.Step();
    EXPECT_NEAR(Yaw(), 190.0f, 1e-3f);
    EXPECT_NEAR(Height(), 0.4f, 1e-5f);
}

TEST_F(RigTest, StartPositionAndAttachment) {
    ProbeTool* tool = Begin({{Action::Pull, 1}});
    rig->GetTransform()->SetEulerAngles(Vector3(10, 95, 5));
    move->SetStartPosition();
    EXPECT_EQ(rig->GetTransform()->EulerAngles(), Vector3(0, 180, 0));
    EXPECT_NEAR(move->Angle(), 180.0f, 1e-3f);

    auto* holder = engine::GameObject::Create("ForcepsContainer");
    move->AttachTo(holder->GetTransform());
    EXPECT_EQ(tool->GetTransform()->Parent(), holder->GetTransform());
    move->AttachTo(nullptr);
    EXPECT_EQ(tool->GetTransform()->Parent(), box->GetTransform());
}

TEST_F(RigTest, TheRigStopsListeningWhenDestroyed) {
    Begin({{Action::Cutting, 1}});
    ASSERT_TRUE(box->Changed().HasListeners());
    engine::DestroyImmediate(move);
    EXPECT_FALSE(box->Changed().HasListeners());
    box->HideTool();  // no handler into a destroyed rig
}

}  // namespace
}  // namespace Molaris::testing
