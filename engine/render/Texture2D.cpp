/*
 * Stores a texture as a CPU array of width * height pixels, bottom row first, with reading,
 * writing, sampling, decoding and PNG output on top. Reads outside the image go through
 * WrapCoordinate, while writes outside are dropped. Reinitialize and LoadImage replace the size
 * and pixels together and raise pixelsVersion; the pixel setters leave that counter alone.
 */
#include "engine/render/Texture2D.h"

#include <stb_image_write.h>

#include <cstring>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/render/ImageDecode.h"

namespace engine {

// EncodeToPNG copies whole rows with memcpy and counts 4 bytes per pixel.
static_assert(sizeof(Color32) == 4, "pixels are copied as packed RGBA bytes");

namespace {

int CheckedSize(int value, const char* name) {
    // Cast to std::size_t, a negative size would become an enormous count. Zero passes and means
    // an empty pixel array.
    if (value < 0) throw ArgumentException("Texture dimensions must not be negative.", name);
    return value;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width(CheckedSize(width, "width")),
      height(CheckedSize(height, "height")),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
             Color32(255, 255, 255, 255)) {}

Texture2D::Texture2D(int width, int height, TextureFormat textureFormat, bool withMips)
    : Texture2D(width, height) {
    format = textureFormat;
    mipChain = withMips;
}

namespace {

std::shared_ptr<Texture2D> Plain(const char* name, Color color) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetName(name);
    // The 16 must match the 4 by 4 size above, or SetPixels32 throws.
    texture->SetPixels32(std::vector<Color32>(16, Color32(color)));
    texture->Apply();
    texture->SetHideFlags(HideFlags::HideAndDontSave);
    return texture;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::BlackTexture() {
    // Created on the first call and shared by all callers, so a change to its pixels shows
    // everywhere it is used.
    static const std::shared_ptr<Texture2D> black = Plain("Black", Color::Black());
    return black;
}

std::shared_ptr<Texture2D> Texture2D::WhiteTexture() {
    static const std::shared_ptr<Texture2D> white = Plain("White", Color::White());
    return white;
}

std::shared_ptr<Texture2D> Texture2D::CreateExternalTexture(int width, int height, TextureFormat format,
                                                            bool mipChain, bool linear,
                                                            std::uintptr_t handle) {
    (void)linear;
    // The pixel array starts out white here; it is not filled from the handle. The linear flag has
    // no effect.
    auto texture = std::make_shared<Texture2D>(width, height, format, mipChain);
    texture->SetNativeHandle(handle);
    return texture;
}

int Texture2D::MipmapCount() const {
    if (!mipChain) return 1;
    int levels = 1;
    // Halves the longer side, rounding down, until it reaches 1: 256 by 64 takes 8 halvings and
    // gives 9 levels, and 5 goes 5, 2, 1 for 3 levels.
    for (int size = width > height ? width : height; size > 1; size /= 2) ++levels;
    return levels;
}

std::uintptr_t Texture2D::NativeHandle() const {
    // Zero counts as no handle set.
    if (nativeHandle != 0) return nativeHandle;
    // A stand-in far from real pointers and GL names: the top bit set plus the instance id.
    return (static_cast<std::uintptr_t>(1) << (sizeof(std::uintptr_t) * 8 - 1)) |
           static_cast<std::uintptr_t>(GetInstanceID() < 0 ? -GetInstanceID() : GetInstanceID());
}

// Maps any texel coordinate into 0..size - 1 by the wrap mode; an empty axis gives 0, which also
// avoids a modulo by zero.
int Texture2D::WrapCoordinate(int c, int size) const {
    if (size <= 0) return 0;
    switch (wrapMode) {
        case TextureWrapMode::Clamp:
            return c < 0 ? 0 : (c >= size ? size - 1 : c);
        case TextureWrapMode::Mirror: {
            // One period is the image followed by its reflection. With size 4, c = 4 gives 7 - 4 =
            // 3 and c = -1 gives m = 7 and so 0: edge texels appear twice in a row.
            int period = 2 * size;
            int m = ((c % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once about the zero edge, then clamps: with size 4, -2 gives 1, while -6
            // gives 5 and ends at 3.
            int m = c < 0 ? -c - 1 : c;
            return m >= size ? size - 1 : m;
        }
        case TextureWrapMode::Repeat:
        default:
            // The remainder of a negative number is negative in C++, so size is added first: with
            // size 4, -1 becomes 3.
            return ((c % size) + size) % size;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels.empty()) return Color::Clear();
    int px = WrapCoordinate(x, width);
    int py = WrapCoordinate(y, height);
    return pixels[static_cast<std::size_t>(py) * width + px];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = Color32(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels.empty()) return Color::Clear();
    // Texel centres lie at half positions, hence the shift. With width 4, u = 0.5 gives fx = 1.5,
    // an even blend of texels 1 and 2; u = 0 gives -0.5, so texel -1 takes part and the wrap mode
    // decides its colour.
    float fx = u * width - 0.5f;
    float fy = v * height - 0.5f;
    int x0 = Mathf::FloorToInt(fx);
    int y0 = Mathf::FloorToInt(fy);
    float tx = fx - x0;
    float ty = fy - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels.size());
    for (Color32 p : pixels) out.push_back(p);
    return out;
}

void Texture2D::SetPixels32(std::vector<Color32> values) {
    // The count has to equal the current pixel count exactly; a mismatch throws before anything is
    // changed.
    if (values.size() != pixels.size()) throw ArgumentException("Array size must be at least width*height");
    pixels = std::move(values);
}

void Texture2D::SetPixels(const std::vector<Color>& values) {
    if (values.size() != pixels.size()) throw ArgumentException("Array size must be at least width*height");
    for (std::size_t i = 0; i < values.size(); ++i) pixels[i] = Color32(values[i]);
}

// Old contents are discarded, not rescaled: each pixel becomes opaque white. Format and mip
// setting stay.
void Texture2D::Reinitialize(int newWidth, int newHeight) {
    width = CheckedSize(newWidth, "width");
    height = CheckedSize(newHeight, "height");
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                  Color32(255, 255, 255, 255));
    ++pixelsVersion;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    auto image = DecodeImage(bytes);
    // Bytes that can't be decoded leave the size, pixels and version as they were.
    if (!image) return false;
    width = image->width;
    height = image->height;
    pixels = std::move(image->pixels);
    ++pixelsVersion;
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0) return out;
    // Flip back to top row first for the file.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // With 3 rows, row 0 lands at offset 2 and row 2 at offset 0.
        std::memcpy(rows.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    &pixels[static_cast<std::size_t>(row) * width], rowBytes);
    }
    // The writer takes a plain function pointer, so the lambda captures nothing and reaches the
    // output through context. It appends, so data arriving in pieces stays in order.
    auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    // A failed write drops partial output, so an empty result means failure or a texture without
    // pixels.
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rows.data(), static_cast<int>(rowBytes)))
        out.clear();
    return out;
}

}  // namespace engine
