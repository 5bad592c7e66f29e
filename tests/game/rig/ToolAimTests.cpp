/*
 * Checks the marker that shows where the current tool points: it sits at a fixed distance along
 * the tool's ray and is shown only for a visible tool that has an aim. Once the aim is running,
 * its visibility follows the tool box at once, while its position is updated by the next frame, so
 * the tests step the runner before comparing positions.
 */
#include "engine/render/MeshRenderer.h"
#include "game/rig/ToolAim.h"
#include "tests/game/rig/RigTestSupport.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

class ToolAimTest : public RigTest {
protected:
    ToolAim* MakeAim() {
        engine::Runtime::BuildScope scope;
        auto* marker = engine::GameObject::Create("AimMarker");
        auto* aim = marker->AddComponent<ToolAim>();
        aim->toolBox = box;
        aim->aimRenderer = marker->AddComponent<engine::MeshRenderer>();
        aim->distanceFromTool = 0.75f;
        return aim;
    }
};

TEST_F(ToolAimTest, FollowsTheRayOfAVisibleToolWithAnAim) {
    ToolAim* aim = MakeAim();
    runner.Step();
    EXPECT_FALSE(aim->IsVisible());  // no tool yet

    ProbeTool* tool = Begin({{Action::Cutting, 1}, {Action::Pull, 1}});
    // No frame has run since Begin, so the change of tool alone has to show the marker.
    EXPECT_TRUE(aim->IsVisible());
    runner.Step();
    const engine::Ray ray = tool->GetRay();
    EXPECT_EQ(aim->GetTransform()->Position(), ray.origin + ray.direction * 0.75f);

    // It keeps to the ray as the rig turns.
    rig->GetTransform()->SetEulerAngles(Vector3(0, 120, 0));
    runner.Step();
    const engine::Ray turned = tool->GetRay();
    EXPECT_EQ(aim->GetTransform()->Position(), turned.origin + turned.direction * 0.75f);

    box->HideTool();
    EXPECT_FALSE(aim->IsVisible());
    box->ShowNextTool();  // the forceps has no aim
    EXPECT_FALSE(aim->IsVisible());
    const Vector3 parked = aim->GetTransform()->Position();
    runner.Step();
    EXPECT_EQ(aim->GetTransform()->Position(), parked);  // a hidden marker is not moved
}

TEST_F(ToolAimTest, ACurrentToolAtStartDecidesTheFirstLook) {
    struct Case {
        Action action;
        bool hideFirst;
        bool visible;
    };
    const std::vector<Case> cases = {
        {Action::Clean, false, true},
        {Action::Clean, true, false},  // a current tool that is hidden
        {Action::Pull, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        auto* otherBox = engine::GameObject::Create("Box")->AddComponent<ToolBox>();
        otherBox->toolTemplates = box->toolTemplates;
        otherBox->Init({{c.action, 1}});
        otherBox->ShowNextTool();
        if (c.hideFirst) otherBox->HideTool();
        // MakeAim wires the marker to the fixture's box, so the case's own box has to take its
        // place first.
        box = otherBox;
        // Made only after the tool was shown or hidden, so the aim has met no change of the box
        // and must read its present state.
        ToolAim* aim = MakeAim();
        aim->aimRenderer->SetEnabled(!c.visible);  // the first update decides, whatever the scene said
        runner.Step();
        EXPECT_EQ(aim->IsVisible(), c.visible);
    }
}

}  // namespace
}  // namespace Molaris::testing
