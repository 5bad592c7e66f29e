#pragma once
// Pictures made from colour data for the developer tools.

#include <memory>

#include "engine/render/Gradient.h"
#include "engine/render/Texture2D.h"

namespace ColorSchemeEditor {

class ShaderUtils {
public:
    // A width x height RGBA32 texture, no mipmaps, clamped, bilinear, anisotropic level 8. Column x holds
    // the gradient at x / width from top to bottom (so 1 itself is never sampled). Stays readable.
    static std::shared_ptr<engine::Texture2D> GenerateTextureFromGradient(const engine::Gradient& gradient,
                                                                          int width, int height);
};

}  // namespace ColorSchemeEditor
