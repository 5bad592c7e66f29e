/*
 * Checks how Texture2D stores, wraps, encodes and decodes pixels, and how it reports settings and
 * native handles. Textures are built inside each test, apart from the shared black and white ones,
 * and no frame loop or graphics device is started. Pixels are written through SetPixel or
 * SetPixels32 and read back through GetPixel or GetPixels32, so both views of the same storage are
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

TEST(Texture2DTest, NewTextureIsOpaqueWhiteAndPixelsRoundTrip) {
    Texture2D texture(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    ASSERT_EQ(texture.GetPixels32().size(), 6u);
    EXPECT_EQ(texture.GetPixels32()[5], Color32(255, 255, 255, 255));

    // The array index is y * width + x, so (2, 1) in a 3 wide texture lands at 1 * 3 + 2 = 5.
    texture.SetPixel(2, 1, Color::Red());
    EXPECT_EQ(texture.GetPixel(2, 1), Color::Red());
    // Row-major from the bottom row: (2, 1) is the last pixel.
    EXPECT_EQ(texture.GetPixels32()[5], Color32(255, 0, 0, 255));
    texture.SetPixel(9, 9, Color::Blue());  // ignored
    EXPECT_EQ(texture.GetPixels32().size(), 6u);
}

TEST(Texture2DTest, WrapModeDecidesOutOfRangeReads) {
    Texture2D texture(2, 1);
    texture.SetPixel(0, 0, Color::Red());
    texture.SetPixel(1, 0, Color::Blue());
    texture.SetWrapMode(TextureWrapMode::Repeat);
    // Repeat takes x modulo the width: with two pixels, 2 becomes 0 and -1 becomes 1, not -1.
    EXPECT_EQ(texture.GetPixel(2, 0), Color::Red());
    EXPECT_EQ(texture.GetPixel(-1, 0), Color::Blue());
    texture.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture.GetPixel(5, 0), Color::Blue());
    EXPECT_EQ(texture.GetPixel(-5, 0), Color::Red());
    texture.SetWrapMode(TextureWrapMode::Mirror);
    // Mirror repeats the edge pixel before turning back: x = 0, 1, 2, 3 reads pixels 0, 1, 1, 0.
    EXPECT_EQ(texture.GetPixel(2, 0), Color::Blue());
    EXPECT_EQ(texture.GetPixel(3, 0), Color::Red());
}

TEST(Texture2DTest, SetPixels32RejectsWrongCount) {
    Texture2D texture(2, 2);
    EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(3)), ArgumentException);
    std::vector<Color32> four(4, Color32(1, 2, 3, 4));
    texture.SetPixels32(four);
    EXPECT_EQ(texture.GetPixels32(), four);
}

TEST(Texture2DTest, PngRoundTripKeepsSizePixelsAndRowOrder) {
    Texture2D source(2, 3);
    source.SetPixel(0, 0, Color::Red());
    // Marks in the bottom and top rows make a vertical flip visible, and the half alpha shows that
    // transparency survives the encoding.
    source.SetPixel(1, 2, Color(0, 1, 0, 0.5f));
    std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D loaded(1, 1);
    // Loading replaces size and pixels in the same object, so the version has to grow for a holder
    // to notice the change.
    std::uint64_t before = loaded.PixelsVersion();
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 2);
    EXPECT_EQ(loaded.Height(), 3);
    EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());
    EXPECT_GT(loaded.PixelsVersion(), before);
}

TEST(Texture2DTest, LoadImageRejectsBadBytesAndKeepsTexture) {
    Texture2D texture(4, 4);
    // The first four bytes agree with the PNG signature, which is eight bytes long, so checking
    // only the start of it would not be enough.
    const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(texture.LoadImage(junk));
    EXPECT_FALSE(texture.LoadImage({}));
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.GetPixels32().size(), 16u);
}

TEST(Texture2DTest, SettingsAndHandle) {
    Texture2D texture(1, 1);
    texture.SetHideFlags(HideFlags::DontSave);
    // DontSave is a combination of flags that includes DontSaveInBuild.
    EXPECT_TRUE(HasFlag(texture.GetHideFlags(), HideFlags::DontSaveInBuild));
    texture.SetAnisoLevel(-3);
    EXPECT_EQ(texture.AnisoLevel(), 0);
    texture.SetNativeHandle(42);
    EXPECT_EQ(texture.NativeHandle(), 42u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Texture2DTest, EngineTexturesAndExternalHandles) {
    auto black = Texture2D::BlackTexture();
    EXPECT_EQ(black, Texture2D::BlackTexture());
    EXPECT_EQ(black->Width(), 4);
    EXPECT_EQ(black->GetPixel(3, 3), Color::Black());
    EXPECT_EQ(Texture2D::WhiteTexture()->GetPixel(0, 0), Color::White());

    // Headless, every texture still has a distinct non-zero handle; a back end's handle replaces it.
    Texture2D a(1, 1), b(1, 1);
    EXPECT_NE(a.NativeHandle(), 0u);
    EXPECT_NE(a.NativeHandle(), b.NativeHandle());
    EXPECT_FALSE(a.HasNativeHandle());
    auto external = Texture2D::CreateExternalTexture(64, 32, TextureFormat::RGBA32, false, false, 77);
    EXPECT_EQ(external->GetNativeTexturePtr(), 77u);
    external->UpdateExternalTexture(78);
    EXPECT_EQ(external->NativeHandle(), 78u);
    EXPECT_EQ(external->MipmapCount(), 1);
    // Halving the larger side gives 64, 32, 16, 8, 4, 2, 1, which is seven levels.
    EXPECT_EQ(Texture2D(64, 32, TextureFormat::RGBA32, true).MipmapCount(), 7);

    // True as the second argument makes the texture unreadable afterwards.
    a.Apply(false, true);
    EXPECT_FALSE(a.IsReadable());
}

}  // namespace
}  // namespace engine
