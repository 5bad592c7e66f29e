#pragma once
// Native textures as GL textures of the window's context (clamped at the edges, linear filtering), made and
// filled on the main thread with the context current. Textures still held when this object dies are freed.

#include <unordered_set>

#include "engine/render/NativeTextures.h"

namespace engine {

class GlNativeTextures final : public NativeTextures {
public:
    GlNativeTextures() = default;
    ~GlNativeTextures() override;
    GlNativeTextures(const GlNativeTextures&) = delete;
    GlNativeTextures& operator=(const GlNativeTextures&) = delete;

    std::uintptr_t Create(int width, int height) override;
    void Upload(std::uintptr_t texture, const DecodedImage& image, bool mipmaps) override;
    void Release(std::uintptr_t texture) override;

    std::size_t Count() const { return made.size(); }

private:
    std::unordered_set<unsigned> made;
};

}  // namespace engine
