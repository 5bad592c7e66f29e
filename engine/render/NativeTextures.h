#pragma once
// Textures a drawing back end makes outside the render model's own uploads, named by their native handle (a
// GL texture name), for a native texture loader: a Texture2D made with CreateExternalTexture stands for one.
// The back end's context belongs to the main thread, so every call is made there.

#include <cstdint>

#include "engine/render/ImageDecode.h"

namespace engine {

class NativeTextures {
public:
    virtual ~NativeTextures() = default;
    /// A new opaque black texture of the given size; 0 when none can be made.
    virtual std::uintptr_t Create(int width, int height) = 0;
    /// Replaces the texture's pixels and size, with a mip chain when asked.
    virtual void Upload(std::uintptr_t texture, const DecodedImage& image, bool mipmaps) = 0;
    /// Frees a texture Create made; others are ignored.
    virtual void Release(std::uintptr_t texture) = 0;
};

}  // namespace engine
