// Textures loaded in the background reach the screen in the file's colours once the main thread has applied
// them: through the renderer's own upload for a streamed load, through the native loader's GL texture for a
// native one.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gl/GlNativeTextures.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/SampleScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/splash/TextureManager.h"
#include "services/splash/VxTextureManager.h"
#include "tests/engine/gl/GlFixture.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace engine::testing {
namespace {

class TextureOnScreenTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        TextureManager::ResetForTests();
        Texture2D image(4, 4);
        image.SetPixels32(std::vector<Color32>(16, Color32(255, 0, 0, 255)));
        const auto png = image.EncodeToPNG();
        std::ofstream(folder.path / "red.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        address = "file://" + (folder.path / "red.png").string();
    }
    void TearDown() override {
        TextureManager::ResetForTests();  // the native loader and its GL textures go with the context alive
        GlTest::TearDown();
    }

    // The colour drawn inside the sample scene's button, which shows the texture.
    Color Shown(const SampleScene& scene, const std::shared_ptr<Texture2D>& texture) {
        scene.buttonImage->SetColor(Color::White());
        scene.buttonImage->SetSprite(texture);
        const Rect button = scene.button->GetComponent<RectTransform>()->GetWorldRect();
        auto frame = Capture();
        return frame->GetPixel(static_cast<int>(button.x + 5), static_cast<int>(button.y + 5));
    }
    void StepUntilLoaded() {
        for (int i = 0; i < 2000 && TextureManager::PendingLoads() > 0; ++i) {
            runner->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(TextureManager::PendingLoads(), 0u);
    }

    vxkit::testing::TempFolder folder;
    std::string address;
};

TEST_F(TextureOnScreenTest, AStreamedLoadIsDrawnInTheFilesColours) {
    SampleScene scene = SampleScene::Build();
    auto texture = TextureManager::LoadTextureAsync(address, false, 0, 0);
    StepUntilLoaded();
    const Color after = Shown(scene, texture);
    EXPECT_GT(after.r, 0.9f);
    EXPECT_LT(after.g, 0.1f);
}

TEST_F(TextureOnScreenTest, TheNativeLoadersGlTextureIsFilledOnTheMainThreadAndDrawn) {
    auto textures = std::make_shared<GlNativeTextures>();
    VxTextureManager::SetNativeTextures(textures);
    VxTextureManager::RuntimeInitialize();
    VxTextureManager::SetNativeTextures(nullptr);
    SampleScene scene = SampleScene::Build();
    auto texture = TextureManager::LoadTextureAsync(address, false, 0, 0);
    EXPECT_EQ(textures->Count(), 1u);
    EXPECT_EQ(texture->NativeHandle(), parts.renderer->TextureName(texture))
        << "drawn from the loader's GL name";
    StepUntilLoaded();
    const Color after = Shown(scene, texture);
    EXPECT_GT(after.r, 0.9f);
    EXPECT_LT(after.g, 0.1f);
    TextureManager::UnloadTexture(texture);
    EXPECT_EQ(textures->Count(), 0u);
}

}  // namespace
}  // namespace engine::testing
