// The renderer and the UI adapter drawing into an off-screen frame buffer, checked by reading pixels back.

#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/SampleScene.h"
#include "engine/gl/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"

namespace engine::testing {
namespace {

using GlRenderTest = GlTest;

// Captures one frame and checks it three ways: single pixels for the box and button, a count of
// bright pixels for the text, and the draw counters. The UI sample points come from the elements'
// own rectangles, so they follow the sample scene's layout.
TEST_F(GlRenderTest, LitBoxButtonAndCyrillicLabelReachTheOffscreenBuffer) {
    SampleScene scene = SampleScene::Build();
    runner->Step();
    auto frame = Capture();
    // The capture is dereferenced from here on, so a failed one has to end the test.
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), kWidth);
    ASSERT_EQ(frame->Height(), kHeight);

    // The box stands in the middle, its left face towards the sun and its right face away from it.
    const Color background = SampleScene::kBackground;
    // Eighteen pixels either side of the centre must land on the two visible faces; changing the
    // sample's camera, its box or the frame size can push them off.
    const Color lit = frame->GetPixel(kWidth / 2 - 18, kHeight / 2);
    const Color shaded = frame->GetPixel(kWidth / 2 + 18, kHeight / 2);
    EXPECT_GT(Distance(lit, background), 0.3f) << "lit face " << lit.ToString();
    EXPECT_GT(Distance(shaded, background), 0.1f) << "shaded face " << shaded.ToString();
    EXPECT_GT(Brightness(lit), Brightness(shaded) + 0.1f) << lit.ToString() << " vs " << shaded.ToString();
    EXPECT_NEAR(frame->GetPixel(10, kHeight / 2).r, background.r, 0.02f)
        << "beside the box is the clear colour";

    // The button's colour inside its rectangle, away from its caption.
    const Rect button = scene.button->GetComponent<RectTransform>()->GetWorldRect();
    // The cast drops the fraction, so a rectangle starting at x = 12.5 is sampled at column 17.
    // This relies on UI units matching frame pixels and on both counting from the same corner.
    const Color inButton = frame->GetPixel(static_cast<int>(button.x + 5), static_cast<int>(button.y + 5));
    EXPECT_LT(Distance(inButton, SampleScene::kButtonColor), 0.06f) << inButton.ToString();

    // The label's glyphs are Cyrillic glyphs of the font (not fallback boxes), and they are drawn.
    for (char32_t c : {U'П', U'р', U'и', U'в', U'е', U'т', U'с', U'о', U'м', U'а', U'л', U'г'}) {
        EXPECT_TRUE(parts.ui->FontHasGlyph(c)) << static_cast<unsigned>(c);
    }
    const Rect label = scene.label->GetComponent<RectTransform>()->GetWorldRect();
    // A count over the whole rectangle does not depend on where one glyph stroke falls. The loops
    // stop short of the upper edges.
    int textPixels = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.YMax()); ++y) {
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.XMax()); ++x) {
            if (Brightness(frame->GetPixel(x, y)) > 0.8f) ++textPixels;
        }
    }
    EXPECT_GT(textPixels, 150) << "white text in the label's rectangle";

    const RenderStats& stats = parts.renderer->LastFrameStats();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.opaqueDraws, 1);
    // Six faces of two triangles make 12; the UI elements add nothing to this counter.
    EXPECT_EQ(stats.triangles, 12);
    EXPECT_EQ(parts.ui->LastDrawnElements(), 3) << "button, caption, label";
}

TEST_F(GlRenderTest, CameraClearsWithItsBackgroundAndSkipsWhatIsOutsideItsMaskOrItsView) {
    SampleScene scene = SampleScene::Build();
    scene.box->GetGameObject()->SetLayer(5);
    // Inverting 1 << 5 sets every bit except the one for layer 5, so only the box's layer is
    // turned off.
    scene.camera->SetCullingMask(~(1 << 5));
    scene.camera->SetBackgroundColor(Color(0.5f, 0.0f, 0.25f, 1.0f));
    auto frame = Capture();
    ASSERT_TRUE(frame);
    // The box would cover this pixel if it were drawn, so the clear colour here proves both the
    // new background and the missing box.
    const Color centre = frame->GetPixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(centre.r, 0.5f, 0.02f);
    EXPECT_NEAR(centre.b, 0.25f, 0.02f);
    EXPECT_EQ(parts.renderer->LastFrameStats().opaqueDraws, 0);

    // Back in the mask but behind the camera: skipped before drawing.
    scene.box->GetGameObject()->SetLayer(0);
    Capture();
    EXPECT_EQ(parts.renderer->LastFrameStats().opaqueDraws, 1);
    EXPECT_EQ(parts.renderer->LastFrameStats().culled, 0);
    scene.box->GetTransform()->SetPosition(Vector3(0, 0, -8));
    Capture();
    EXPECT_EQ(parts.renderer->LastFrameStats().opaqueDraws, 0);
    // The box moves from one counter to the other: 1 drawn and 0 culled becomes 0 drawn and 1
    // culled.
    EXPECT_EQ(parts.renderer->LastFrameStats().culled, 1);
}

TEST_F(GlRenderTest, TransparentDrawsBlendOverOpaqueOnesAndMeshesUploadOnlyWhenChanged) {
    SampleScene scene = SampleScene::Build();
    // A half-transparent white quad in front of the box.
    GameObject* veil = GameObject::Create("Veil");
    veil->GetTransform()->SetPosition(Vector3(0, 0, -2));
    veil->AddComponent<MeshFilter>(Primitives::Quad(4, 4));
    auto* renderer = veil->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("Unlit/Transparent");
    material->SetMainColor(Color(1, 1, 1, 0.5f));
    renderer->SetSharedMaterial(material);

    auto frame = Capture();
    ASSERT_TRUE(frame);
    const RenderStats& stats = parts.renderer->LastFrameStats();
    EXPECT_EQ(stats.opaqueDraws, 1);
    EXPECT_EQ(stats.transparentDraws, 1);
    // Over the background: halfway between it and white.
    const Color side = frame->GetPixel(kWidth / 2 - 70, kHeight / 2);
    // Blending at alpha 0.5 gives 0.5 * 1 + 0.5 * background, so a background red of 0.2 would
    // come out as 0.6. This column is covered by the quad but not by the box.
    EXPECT_NEAR(side.r, 0.5f * SampleScene::kBackground.r + 0.5f, 0.03f) << side.ToString();

    // Taken after the first capture, when the box and the quad are already uploaded, so the checks
    // below count only what is added.
    const auto uploads = parts.renderer->Cache().MeshUploads();
    Capture();
    EXPECT_EQ(parts.renderer->Cache().MeshUploads(), uploads) << "nothing changed: nothing uploaded";
    veil->GetComponent<MeshFilter>()->GetMesh()->RecalculateBounds();
    Capture();
    EXPECT_EQ(parts.renderer->Cache().MeshUploads(), uploads + 1) << "the changed mesh is uploaded again";
}

TEST_F(GlRenderTest, ImageSpriteTextureIsDrawnAndFollowsItsPixels) {
    SampleScene scene = SampleScene::Build();
    auto sprite = std::make_shared<Texture2D>(2, 2);
    std::vector<Color32> red(4, Color32(255, 0, 0, 255));
    sprite->SetPixels32(red);
    sprite->Apply();
    // White keeps the button's own colour from tinting the sprite.
    scene.buttonImage->SetColor(Color::White());
    scene.buttonImage->SetSprite(sprite);
    const Rect button = scene.button->GetComponent<RectTransform>()->GetWorldRect();
    auto frame = Capture();
    ASSERT_TRUE(frame);
    Color c = frame->GetPixel(static_cast<int>(button.x + 5), static_cast<int>(button.y + 5));
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_TRUE(sprite->HasNativeHandle());
    EXPECT_EQ(sprite->NativeHandle(), parts.renderer->TextureName(sprite))
        << "the GL name is the texture's handle";

    // The same texture object gets new pixels and the image is left alone, so blue can appear only
    // if the changed texture reaches GL again.
    std::vector<Color32> blue(4, Color32(0, 0, 255, 255));
    sprite->SetPixels32(blue);
    sprite->Apply();
    frame = Capture();
    c = frame->GetPixel(static_cast<int>(button.x + 5), static_cast<int>(button.y + 5));
    EXPECT_LT(c.r, 0.1f);
    EXPECT_GT(c.b, 0.9f);
}

}  // namespace
}  // namespace engine::testing
