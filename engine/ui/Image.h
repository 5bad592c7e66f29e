#pragma once
// A picture on a canvas: a sprite (texture) tinted by the graphic's colour, or a plain coloured rectangle
// when there is no sprite.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

class Image final : public Graphic {
public:
    Image() = default;
    Image(const Image& other) = default;

    const std::shared_ptr<Texture2D>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Texture2D> value) { sprite = std::move(value); }
    // Keeps the sprite's width-to-height ratio inside the rectangle when drawn.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

private:
    std::shared_ptr<Texture2D> sprite;
    bool preserveAspect = false;
};

}  // namespace engine
