/*
 * Checks that CameraFit keeps the reference screen's width in view: a narrower screen widens the
 * vertical field of view, a wider one leaves it at the reference value. The fixture puts a Camera
 * and a CameraFit on one object; each test sets the camera's static screen size, steps a frame and
 * reads the field of view back.
 */
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/rig/CameraFit.h"
#include "tests/game/rig/RigTestSupport.h"

namespace Molaris::testing {
namespace {

// Half the width of the view at distance 1, for a vertical field of view and an aspect.
float HalfWidth(float fieldOfView, float aspect) {
    return std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * aspect;
}

class CameraFitTest : public RigTest {
protected:
    CameraFitTest() {
        Tuning().referenceScreenSize = {860, 720};
        engine::Runtime::BuildScope scope;
        auto* object = engine::GameObject::Create("Camera");
        camera = object->AddComponent<engine::Camera>();
        fit = object->AddComponent<CameraFit>();
        fit->referenceFieldOfView = 42.0f;
    }
    // The screen size is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~CameraFitTest() override { engine::Camera::SetScreenSize(1280, 720); }

    engine::Camera* camera = nullptr;
    CameraFit* fit = nullptr;
};

TEST_F(CameraFitTest, ANarrowScreenSeesTheReferencesWidthAndAWideOneKeepsItsHeight) {
    const float reference = 860.0f / 720.0f;
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1080, 2340}, Case{720, 1280}, Case{860, 720}, Case{1280, 720}, Case{1920, 1080}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine::Camera::SetScreenSize(c.width, c.height);
        runner.Step();
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        if (aspect >= reference) {
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 42.0f);
        } else {
            // At 720 x 1280 the aspect is 0.5625 against the reference's 1.194: tan(21 degrees) x
            // 1.194 / 0.5625 is about 0.815, so the view opens to roughly 78 degrees.
            EXPECT_GT(camera->FieldOfView(), 42.0f);
            EXPECT_NEAR(HalfWidth(camera->FieldOfView(), aspect), HalfWidth(42.0f, reference), 1e-4f);
        }
    }
    // Without a reference screen the view keeps its field of view.
    EXPECT_FLOAT_EQ(CameraFit::FieldOfViewFor(42.0f, 0.0f, 0.5f), 42.0f);
}

TEST_F(CameraFitTest, AFieldOfViewSetMeanwhileStaysUntilTheScreenChangesShape) {
    engine::Camera::SetScreenSize(720, 1280);
    runner.Step();
    const float fitted = camera->FieldOfView();
    camera->SetFieldOfView(30.0f);  // a camera tool's choice
    runner.RunFrames(3);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
    engine::Camera::SetScreenSize(1280, 720);
    runner.Step();
    // Back to 42, not 30: the fit starts from its reference field of view, not from the one it
    // finds on the camera.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 42.0f);
    engine::Camera::SetScreenSize(720, 1280);
    runner.Step();
    EXPECT_FLOAT_EQ(camera->FieldOfView(), fitted);
}

}  // namespace
}  // namespace Molaris::testing
