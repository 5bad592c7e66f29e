#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/tools/ForcepsTool.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

float SignedAngle(float degrees) {
    return engine::Mathf::DeltaAngle(0, degrees);
}

class ForcepsToolTest : public ToolTest {
protected:
    ForcepsToolTest() {
        AddLimits(ToolType::Drill, {0, 360}, {-5, 5});  // another kind's limits are not the forceps'
        // A lower bound above 0, so that the middle is told apart from slips such as lower + upper / 2.
        AddLimits(ToolType::Forceps, {90, 270}, {1, 4});
        auto* root = engine::GameObject::Create("Forceps");
        forceps = root->AddComponent<ForcepsTool>();
        forceps->flipTime = 0.5f;
        auto point = [&](const char* name, Vector3 position, Vector3 euler = Vector3::Zero()) {
            auto* t = engine::GameObject::Create(name, root->GetTransform())->GetTransform();
            t->SetLocalPosition(position);
            t->SetLocalEulerAngles(euler);
            return t;
        };
        forceps->leftPart = point("LeftPart", Vector3::Zero());
        forceps->rightPart = point("RightPart", Vector3::Zero(), Vector3(0, 180, 0));
        forceps->rayFrom = point("RayFrom", Vector3(0, 0, -1));
        forceps->rayTo = point("RayTo", Vector3(0, 0, 1));
    }

    void MoveTo(float height) {
        forceps->GetTransform()->SetPosition(Vector3(0, height, 0));
        forceps->Move(Vector3(7, 7, 7), 3);  // the arguments are not used
    }

    ForcepsTool* forceps = nullptr;
};

TEST_F(ForcepsToolTest, TurnOverHeightIsTheMiddleOfItsOwnVerticalLimits) {
    runner.Step();
    EXPECT_EQ(forceps->VerticalLimits(), engine::Vector2(1, 4));
    EXPECT_FLOAT_EQ(forceps->FlipPositionY(), 2.5f);
}

TEST_F(ForcepsToolTest, JawsOpenTowardsEitherLimitAndTheForcepsTurnsOverAboveTheMiddle) {
    struct Case {
        float height;
        bool flipped;
        float angle;
    };
    const std::vector<Case> cases = {
        {2.5f, false, 0.0f},  // exactly at the turn-over height: not upside down, closed
        {1.75f, false, 10.0f}, {1.0f, false, 20.0f}, {-3.0f, false, 20.0f},  // beyond the limit: clamped
        {3.25f, true, 10.0f},  {4.0f, true, 20.0f},  {9.0f, true, 20.0f},   {2.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        MoveTo(c.height);
        EXPECT_EQ(forceps->Flipped(), c.flipped);
        EXPECT_NEAR(forceps->Angle(), c.angle, 1e-4f);
        // Both jaws get the same angle and keep their own yaw.
        const Vector3 left = forceps->leftPart->LocalEulerAngles();
        const Vector3 right = forceps->rightPart->LocalEulerAngles();
        EXPECT_NEAR(SignedAngle(left.z), c.angle, 1e-3f);
        EXPECT_NEAR(SignedAngle(right.z), c.angle, 1e-3f);
        EXPECT_NEAR(SignedAngle(left.y), 0.0f, 1e-3f);
        EXPECT_NEAR(std::abs(SignedAngle(right.y)), 180.0f, 1e-3f);
    }
}

TEST_F(ForcepsToolTest, WhileTurningOverTheRayHitsNothing) {
    runner.Step();
    const engine::Ray before = forceps->GetRay();
    EXPECT_EQ(before.origin, Vector3(0, 0, -1));
    EXPECT_EQ(before.direction, Vector3(0, 0, 1));

    MoveTo(3.0f);
    EXPECT_TRUE(forceps->IsFlipping());
    EXPECT_EQ(forceps->GetRay().direction, Vector3::Zero());
    EXPECT_EQ(forceps->GetRay().origin, Vector3::Zero());
    MoveTo(3.3f);  // further moves on the same side start no new turn
    runner.RunFrames(4, 0.1f);
    EXPECT_TRUE(forceps->IsFlipping());
    runner.RunFrames(2, 0.1f);
    EXPECT_FALSE(forceps->IsFlipping());
    EXPECT_NEAR(std::abs(SignedAngle(forceps->GetTransform()->LocalEulerAngles().z)), 180.0f, 1e-3f);
    // Turned about its own pointing axis: the ray is the same as before.
    EXPECT_EQ(forceps->GetRay().direction, Vector3(0, 0, 1));

    MoveTo(0.2f);
    EXPECT_TRUE(forceps->IsFlipping());
    runner.RunFrames(6, 0.1f);
    EXPECT_FALSE(forceps->Flipped());
    EXPECT_NEAR(SignedAngle(forceps->GetTransform()->LocalEulerAngles().z), 0.0f, 1e-3f);
}

TEST_F(ForcepsToolTest, WithoutLimitsOfItsOwnItTurnsOverAboveHeightZero) {
    Tuning().toolsLimits.pop_back();
    MoveTo(0.0f);
    EXPECT_FALSE(forceps->Flipped());
    EXPECT_FLOAT_EQ(forceps->Angle(), 0.0f);
    MoveTo(0.1f);
    EXPECT_TRUE(forceps->Flipped());
    EXPECT_FLOAT_EQ(forceps->Angle(), 0.0f);  // no range to open over
}

}  // namespace
}  // namespace Molaris::testing
