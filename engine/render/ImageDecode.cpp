/*
 * Decodes images from memory with stb_image and flips their rows, or reads just the size of an
 * image file.
 */
#include "engine/render/ImageDecode.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {

static_assert(sizeof(Color32) == 4, "pixels are copied as packed RGBA bytes");

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes) {
    // stb_image takes the length as an int, so larger inputs are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!data || w <= 0 || h <= 0) return std::nullopt;
    DecodedImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Image files store the top row first; textures keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    for (int row = 0; row < h; ++row) {
        // With h = 3, output row 0 copies source row 2 and row 2 copies source row 0.
        const stbi_uc* src = data.get() + static_cast<std::size_t>(h - 1 - row) * rowBytes;
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(w)], src,
                    rowBytes);
    }
    return image;
}

std::optional<std::pair<int, int>> ImageFileSize(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace engine
