#pragma once
// An RGBA32 image held in memory, the texture asset of the render model. A drawing back end uploads the
// pixels after Apply() (it watches PixelsVersion()) and keeps its own handle in NativeHandle().

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
// Pixel formats a texture may be created with; pixels are always kept as RGBA32 in memory.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class FilterMode { Point, Bilinear, Trilinear };

// How an asset is kept: DontSave marks a texture made at run time that is never written out.
enum class HideFlags : std::uint32_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 4 | 16 | 32,
    HideAndDontSave = 1 | 4 | 8 | 16 | 32,
};
constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(HideFlags set, HideFlags flag) {
    return (set & flag) == flag;
}

class Texture2D : public Object {
public:
    // A texture of the given size, every pixel opaque white (as a fresh texture reads before it is filled).
    Texture2D(int width, int height);
    Texture2D(int width, int height, TextureFormat format, bool mipChain);

    // Shared 4 x 4 textures of the engine: opaque black / opaque white. Copy them before changing them.
    static std::shared_ptr<Texture2D> BlackTexture();
    static std::shared_ptr<Texture2D> WhiteTexture();
    // A texture standing for one the back end (or a native loader) already holds under the handle.
    static std::shared_ptr<Texture2D> CreateExternalTexture(int width, int height, TextureFormat format,
                                                            bool mipChain, bool linear,
                                                            std::uintptr_t nativeHandle);
    // Points this texture at another native texture.
    void UpdateExternalTexture(std::uintptr_t nativeHandle) { SetNativeHandle(nativeHandle); }

    TextureFormat Format() const { return format; }
    int MipmapCount() const;

    int Width() const { return width; }
    int Height() const { return height; }

    // Pixel (x, y) with y = 0 at the bottom row. Out-of-range coordinates follow the wrap mode.
    Color GetPixel(int x, int y) const;
    // Writes one pixel; coordinates outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    // Bilinear read at uv in 0..1 (wrap mode applies outside).
    Color GetPixelBilinear(float u, float v) const;

    // All pixels row by row from the bottom row up.
    const std::vector<Color32>& GetPixels32() const { return pixels; }
    std::vector<Color> GetPixels() const;
    // Throws ArgumentException when the count is not Width() * Height().
    void SetPixels32(std::vector<Color32> values);
    void SetPixels(const std::vector<Color>& values);

    // Changes the size; the pixels are reset to opaque white.
    void Reinitialize(int newWidth, int newHeight);

    // Marks the pixels as changed so a back end uploads them again (with mipmaps when asked and the texture
    // has a mip chain); makeNoLongerReadable drops the readable flag.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false) {
        (void)updateMipmaps;
        ++pixelsVersion;
        if (makeNoLongerReadable) readable = false;
    }
    std::uint64_t PixelsVersion() const { return pixelsVersion; }

    // Decodes PNG or JPEG bytes into this texture, taking the image's size. Returns false (texture unchanged)
    // when the bytes are not an image it can read.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // The pixels as a PNG file; empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;

    TextureWrapMode WrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value) { wrapMode = value; }
    FilterMode GetFilterMode() const { return filterMode; }
    void SetFilterMode(FilterMode value) { filterMode = value; }
    int AnisoLevel() const { return anisoLevel; }
    void SetAnisoLevel(int value) { anisoLevel = value < 0 ? 0 : value; }
    bool IsReadable() const { return readable; }
    void SetReadable(bool value) { readable = value; }
    HideFlags GetHideFlags() const { return hideFlags; }
    void SetHideFlags(HideFlags value) { hideFlags = value; }

    // Opaque handle of the back end's copy. Until a back end sets one, every texture reports a distinct
    // non-zero stand-in (so code that keys pending work by handle also runs headless); HasNativeHandle tells.
    std::uintptr_t NativeHandle() const;
    std::uintptr_t GetNativeTexturePtr() const { return NativeHandle(); }
    void SetNativeHandle(std::uintptr_t value) { nativeHandle = value; }
    bool HasNativeHandle() const { return nativeHandle != 0; }

private:
    int WrapCoordinate(int c, int size) const;

    int width;
    int height;
    TextureFormat format = TextureFormat::RGBA32;
    bool mipChain = true;
    std::vector<Color32> pixels;
    std::uint64_t pixelsVersion = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    bool readable = true;
    HideFlags hideFlags = HideFlags::None;
    std::uintptr_t nativeHandle = 0;
};

}  // namespace engine
