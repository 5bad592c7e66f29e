/*
 * Builds the tool rig with its camera under a small fixed configuration and drives it with
 * scripted touches. The first test checks that the parts refer to each other and that camera and
 * tool both point at the pivot in the origin. The second follows a finger's drag through the
 * tool's movement to the camera, the aim marker and the flipping of the tools. Its frame numbers
 * and positions carry over from one drag to the next, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/tools/ToolRigBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/configuration/Config.h"
#include "game/tools/CleanerTool.h"
#include "game/tools/ForcepsTool.h"

namespace Molaris::Content {
namespace {

using engine::Vector3;

class ToolRigBuilderTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the configuration exists and the scripted
    // input is in place. The numbers set here are the source of the expected values in the tests.
    ToolRigBuilderTest() : config(std::make_shared<Configuration::Config>()) {
        engine::Screen::SetSize(1000, 500);
        auto& input = config->inputConfig;
        input.cameraAngleLimits = {170, 190};
        input.cameraSpeedK = 2;
        input.toolFlipAngleBounds = {150, 210};
        input.toolHorizontalMoveK = 0.1f;
        input.toolVerticalMoveK = 0.005f;
        // Each tool has its own yaw range and height range. The forceps' yaw range is narrower
        // than the cleaner's, which the second test uses when it changes tools.
        input.toolsLimits = {{ToolType::Cleaner, {120, 240}, {-0.2f, 0.2f}},
                             {ToolType::Forceps, {150, 210}, {-0.2f, 0.2f}}};
        config->cleanRadius = 0.05f;
        Configuration::Config::SetInstance(config);
    }
    ~ToolRigBuilderTest() override {
        // The configuration and the screen size are global, so both are put back for whatever test
        // runs next.
        Configuration::Config::SetInstance(nullptr);
        engine::Screen::Reset();
    }

    engine::HeadlessRunner runner;
    std::shared_ptr<Configuration::Config> config;
    engine::ScriptedInput& script = engine::Input::UseBackend<engine::ScriptedInput>(true, false);
};

TEST_F(ToolRigBuilderTest, BuildsAWiredRigFacingTheStartYaw) {
    const ToolRig rig = BuildToolRigWithCamera();
    ASSERT_TRUE(rig.root && rig.toolMove && rig.toolBox && rig.toolAim && rig.input && rig.cameraFollower &&
                rig.camera);
    EXPECT_EQ(rig.root->Name(), "ToolRig");
    EXPECT_EQ(rig.toolBox->GetTransform()->Parent(), rig.root->GetTransform());
    EXPECT_EQ(rig.toolMove->toolBox.Get(), rig.toolBox);
    EXPECT_EQ(rig.toolMove->input.Get(), rig.input);
    EXPECT_EQ(rig.toolAim->toolBox.Get(), rig.toolBox);
    EXPECT_EQ(rig.cameraFollower->toolMove.Get(), rig.toolMove);
    EXPECT_EQ(rig.toolBox->toolTemplates.size(), 5u);
    EXPECT_NEAR(rig.toolMove->Angle(), 180.0f, 1e-3f);
    runner.Step();
    EXPECT_EQ(engine::Camera::Main(), rig.camera);
    EXPECT_FALSE(rig.toolAim->IsVisible());

    // The camera looks at the pivot, and a shown tool points at it too.
    const engine::Ray view(rig.camera->GetTransform()->Position(), rig.camera->GetTransform()->Forward());
    // Walks along the view by the camera's own distance from the origin. That ends at the origin
    // only if the camera looks straight at it.
    EXPECT_LT((view.origin + view.direction * (view.origin.Magnitude()) - Vector3::Zero()).Magnitude(),
              1e-3f);
    rig.toolBox->Init({{Action::Clean, 1}});
    rig.toolBox->ShowNextTool();
    // The tip stands 0.9 from the pivot, so the point that far along its ray has to be the origin.
    const engine::Ray aim = rig.toolBox->CurrentTool()->GetRay();
    EXPECT_LT((aim.GetPoint(0.9f) - Vector3::Zero()).Magnitude(), 1e-3f);
}

TEST_F(ToolRigBuilderTest, AFingerSteersTheToolTheCameraFollowsAndTheMarkerKeepsToTheAim) {
    const ToolRig rig = BuildToolRigWithCamera();
    rig.toolBox->Init({{Action::Clean, 1}, {Action::Pull, 1}});
    rig.toolBox->ShowNextTool();
    auto* cleaner = dynamic_cast<CleanerTool*>(rig.toolBox->CurrentTool());
    ASSERT_NE(cleaner, nullptr);

    // Drag left by 400 px over 10 frames: +40 degrees of yaw, past the camera's limit of 190.
    script.Drag(1, {700, 250}, {300, 250}, 10);
    runner.RunFrames(12, 0.05f);
    // 400 px x 0.1 = 40 degrees, added to the starting 180. The result of 220 lies inside the
    // cleaner's range of 120 to 240, so nothing is cut off.
    EXPECT_NEAR(rig.toolMove->Angle(), 220.0f, 1e-2f);
    // The camera has turned the same way as the tool but stays within its own limit of 190.
    EXPECT_GT(rig.cameraFollower->GetTransform()->EulerAngles().y, 180.0f);
    EXPECT_LE(rig.cameraFollower->GetTransform()->EulerAngles().y, 190.0f + 1e-3f);
    // Above the upper flip bound while facing left: no flip; the rig turned the other way would flip it.
    EXPECT_EQ(cleaner->FlipState(), Tool::LEFT);

    EXPECT_TRUE(rig.toolAim->IsVisible());
    const engine::Ray ray = cleaner->GetRay();
    // The marker sits on the tool's ray, 0.6 from its origin.
    EXPECT_EQ(rig.toolAim->GetTransform()->Position(), ray.GetPoint(0.6f));

    // Next task: the forceps hides the marker; raising the rig above the middle turns the forceps over.
    rig.toolBox->HideTool();
    rig.toolBox->ShowNextTool();
    auto* forceps = dynamic_cast<ForcepsTool*>(rig.toolBox->CurrentTool());
    ASSERT_NE(forceps, nullptr);
    EXPECT_FALSE(rig.toolAim->IsVisible());
    // Twelve frames have been run, so this drag begins on the thirteenth. It takes five frames,
    // and eight are run.
    script.Drag(13, {500, 100}, {500, 400}, 5);
    runner.RunFrames(8, 0.05f);
    EXPECT_NEAR(rig.root->GetTransform()->Position().y, 0.2f, 1e-4f);  // 300 px x 0.005, held at the limit
    EXPECT_NEAR(rig.toolMove->Angle(), 210.0f, 1e-2f);                 // clamped into the forceps' yaw range
    EXPECT_TRUE(forceps->Flipped());
    EXPECT_FLOAT_EQ(forceps->Angle(), forceps->maxOpenAngle);
    // Flipped already answers for the new side, while the turn itself takes time. Another 12 x
    // 0.05 = 0.6 s lets it finish.
    runner.RunFrames(12, 0.05f);
    EXPECT_FALSE(forceps->IsFlipping());
}

}  // namespace
}  // namespace Molaris::Content
