#pragma once
// A texture drawn as it is over the element's rectangle, with a chosen part of it (UV rectangle).

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

class RawImage final : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    const std::shared_ptr<Texture2D>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<Texture2D> value) { texture = std::move(value); }
    // The part of the texture shown, in normalised texture coordinates.
    engine::Rect UvRect() const { return uvRect; }
    void SetUvRect(engine::Rect value) { uvRect = value; }

private:
    std::shared_ptr<Texture2D> texture;
    engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
