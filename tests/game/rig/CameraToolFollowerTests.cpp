/*
 * Checks how the camera pivot's yaw eases towards the rig's. On each unpaused step the follower
 * clamps the rig's yaw to cameraAngleLimits and covers cameraSpeedK times the frame time of the
 * remaining gap, at most all of it. The tests place both yaws directly, with no finger input to
 * turn the rig.
 */
#include "engine/math/Mathf.h"
#include "game/rig/CameraToolFollower.h"
#include "tests/game/rig/RigTestSupport.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

class CameraFollowTest : public RigTest {
protected:
    CameraFollowTest() {
        Tuning().cameraAngleLimits = {160, 200};
        engine::Runtime::BuildScope scope;
        camera = engine::GameObject::Create("CameraPivot");
        follower = camera->AddComponent<CameraToolFollower>();
        follower->toolMove = move;
    }
    // The pitch of 12 is there to be found unchanged: copying the rig's whole rotation would pull
    // it towards 0.
    void Place(float rigYaw, float cameraYaw) {
        rig->GetTransform()->SetEulerAngles(Vector3(0, rigYaw, 0));
        camera->GetTransform()->SetEulerAngles(Vector3(12, cameraYaw, 0));
    }
    float CameraYaw() const { return camera->GetTransform()->EulerAngles().y; }

    engine::GameObject* camera = nullptr;
    CameraToolFollower* follower = nullptr;
};

TEST_F(CameraFollowTest, ClosesInOnTheRigsYawWithinItsOwnLimits) {
    struct Case {
        float rigYaw, cameraYaw, speedK, frame, expected;
    };
    const std::vector<Case> cases = {
        {190, 180, 1, 0.25f, 182.5f},  // a quarter of the way in a quarter second
        {250, 180, 2, 0.25f, 190},     // the target is the upper limit, not the rig
        {100, 180, 2, 0.25f, 170},     // the lower limit, half way
        {250, 180, 10, 0.2f, 200},     // a step beyond 1 lands on the target, never past it
        {180, 180, 1, 0.1f, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rigYaw << " from " << c.cameraYaw);
        Tuning().cameraSpeedK = c.speedK;
        Place(c.rigYaw, c.cameraYaw);
        runner.Step(c.frame);
        EXPECT_NEAR(CameraYaw(), c.expected, 1e-3f);
        EXPECT_NEAR(camera->GetTransform()->EulerAngles().x, 12.0f, 1e-3f);  // only the yaw follows
    }
}

TEST_F(CameraFollowTest, NeverTurnsBeyondItsLimitsHoweverLongTheRigStaysOut) {
    Tuning().cameraSpeedK = 3;
    Place(260, 180);
    for (int i = 0; i < 30; ++i) {
        runner.Step(0.1f);
        ASSERT_LE(CameraYaw(), 200.0f + 1e-3f);
    }
    // Each step closes 3 x 0.1 = 0.3 of the gap, so after 30 steps the initial 20 degrees have
    // shrunk to 20 x 0.7^30, about 0.0005, inside the tolerance.
    EXPECT_NEAR(CameraYaw(), 200.0f, 1e-3f);
}

TEST_F(CameraFollowTest, AnglesAreEasedAsPlainNumbersWithoutWrapping) {
    Tuning().cameraAngleLimits = {0, 360};
    Tuning().cameraSpeedK = 2;
    Place(350, 10);
    // 10 + (350 - 10) x 2 x 0.25 = 180; easing along the shorter arc would go 10 degrees down to 0
    // instead.
    runner.Step(0.25f);
    EXPECT_NEAR(CameraYaw(), 180.0f, 1e-2f);  // the long way round, as the numbers say
}

TEST_F(CameraFollowTest, StandsStillWhilePaused) {
    Place(200, 180);
    follower->Pause(true);
    runner.RunFrames(3, 0.1f);
    EXPECT_NEAR(CameraYaw(), 180.0f, 1e-3f);
    follower->Pause(false);
    Tuning().cameraSpeedK = 2;
    runner.Step(0.25f);
    // One step's worth, 180 + 20 x 2 x 0.25: the paused frames are not made up for.
    EXPECT_NEAR(CameraYaw(), 190.0f, 1e-3f);
}

}  // namespace
}  // namespace Molaris::testing
