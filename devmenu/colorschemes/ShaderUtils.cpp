/*
 * Draws a gradient as a horizontal strip in a new texture, one sample per column.
 */
#include "devmenu/colorschemes/ShaderUtils.h"

namespace ColorSchemeEditor {

std::shared_ptr<engine::Texture2D> ShaderUtils::GenerateTextureFromGradient(const engine::Gradient& gradient,
                                                                            int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetAnisoLevel(8);
    for (int x = 0; x < width; ++x) {
        // x is divided by width, so a width of 4 samples 0, 0.25, 0.5 and 0.75. A width of zero
        // skips the loop and the division.
        const engine::Color color = gradient.Evaluate(static_cast<float>(x) / static_cast<float>(width));
        for (int y = height - 1; y >= 0; --y) texture->SetPixel(x, y, color);
    }
    texture->Apply(false, false);
    return texture;
}

}  // namespace ColorSchemeEditor
