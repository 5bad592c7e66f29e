// Geometry the renderer builds each frame. (Kept apart from the UI tests: the render and UI modules each have
// a TextAnchor of their own.)

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <epoxy/gl.h>
#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"

#include "engine/gl/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace engine::testing {
namespace {

using GlGeometryTest = GlTest;

// Lines, 3D text and particles are built each frame and blended; each shows up in front of the camera.
TEST_F(GlGeometryTest, LinesTextAndParticlesAreDrawnFacingTheCamera) {
    // Each case adds its own components to an empty object at the origin; the camera, capture and
    // checks below are shared by all of them.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
    };
    const std::vector<Case> cases = {
        {"line",
         [](GameObject& o) {
             auto* line = o.AddComponent<LineRenderer>();
             // Three units wide and slightly sloped, across the view of a camera five units back.
             line->SetPositions({Vector3(-1.5f, 0, 0), Vector3(1.5f, 0.5f, 0)});
             line->SetStartWidth(0.3f);
             line->SetEndWidth(0.3f);
         }},
        {"text",
         [](GameObject& o) {
             o.AddComponent<MeshRenderer>();
             auto* text = o.AddComponent<TextMesh>("Зубы");
             text->SetAnchor(TextAnchor::MiddleCenter);
             text->SetCharacterSize(1.0f);
         }},
        {"particles",
         [](GameObject& o) {
             auto* particles = o.AddComponent<ParticleSystem>();
             // No starting speed, so the particles get no push away from the radius-1 shape around
             // the origin that they are emitted in.
             particles->startSpeed = 0;
             particles->startSize = 0.6f;
             particles->shapeRadius = 1.0f;
             particles->Emit(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera is made anew for each case and removed with the object, so every capture sees
        // one camera and one thing.
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition(Vector3(0, 0, -5));
        auto* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        GameObject* thing = GameObject::Create(c.name);
        c.build(*thing);

        auto frame = Capture();
        ASSERT_TRUE(frame);
        int lit = 0;
        // The background is black, so a red value above 128 can only come from the thing drawn.
        // More than 200 of the 320 x 240 = 76800 pixels must pass.
        for (const Color32& p : frame->GetPixels32()) lit += p.r > 128 ? 1 : 0;
        EXPECT_GT(lit, 200) << "bright pixels of the " << c.name;
        // One blended draw for the whole thing: the 30 particles, for example, must share a single
        // call.
        EXPECT_EQ(parts.renderer->LastFrameStats().transparentDraws, 1);
        EXPECT_GT(parts.renderer->LastFrameStats().triangles, 1);
        // Destroyed at once, not at the end of a frame, since the next case captures without a
        // frame in between to clear them away.
        DestroyImmediate(eye);
        DestroyImmediate(thing);
    }
}

TEST_F(GlGeometryTest, ImmediateDrawingDrawsTheMeshAtOnceThroughTheMainCamera) {
    GameObject* eye = GameObject::Create("Main Camera");
    // No frame is run in this test, so the immediate draw has to find its camera by this tag.
    eye->SetTag(Camera::kMainCameraTag);
    eye->GetTransform()->SetPosition(Vector3(0, 0, -5));
    eye->AddComponent<Camera>();
    ASSERT_NE(Graphics::Backend(), nullptr) << "the renderer installs itself";

    // A target of its own, cleared by hand, because nothing else here clears or draws: what is
    // read back is the clear colour plus the one cube.
    RenderTarget target(kWidth, kHeight);
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Material material;
    material.SetMainColor(Color(0.2f, 0.9f, 0.2f, 1));
    // The pass is set before the draw, since DrawMeshNow takes a mesh and a matrix but no
    // material.
    ASSERT_TRUE(Graphics::SetPass(material, 0));
    auto cube = Primitives::Cube();
    Graphics::DrawMeshNow(*cube,
                          Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::Euler(0, 30, 0), Vector3::One()));
    auto frame = target.ReadPixels();
    // Binds the default framebuffer again so that later drawing does not go to the local target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const Color atCube = frame->GetPixel(kWidth / 2 + 25, kHeight / 2);  // one unit right of the centre
    EXPECT_GT(atCube.g, 0.2f) << atCube.ToString();
    // The material's green is 0.9 against a red of 0.2, so green must stay ahead whatever the
    // shading does to the brightness.
    EXPECT_GT(atCube.g, atCube.r);
    EXPECT_LT(frame->GetPixel(20, kHeight / 2).g, 0.01f) << "only the cube was drawn";
}

}  // namespace
}  // namespace engine::testing
