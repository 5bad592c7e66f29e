#pragma once
// PNG or JPEG bytes decoded into RGBA32 rows, bottom row first as textures keep them. Pure and safe on any
// thread (texture decoding runs off the main thread; the result is applied to a texture on it).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, the bottom row first
};

/// The image the bytes hold; none when they are not an image that can be read.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);

/// The pixel size of the image file at `path`, read from its header; none when it is not an image file
/// that can be read.
std::optional<std::pair<int, int>> ImageFileSize(const std::string& path);

}  // namespace engine
