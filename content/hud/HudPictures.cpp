#include "content/hud/HudPictures.h"

#include <cmath>

namespace Molaris::Content {

std::shared_ptr<engine::Texture2D> MakeBadgePicture(engine::Color color, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    const float radius = static_cast<float>(size) * 0.5f;
    const engine::Color rim(color.r * 0.5f + 0.5f, color.g * 0.5f + 0.5f, color.b * 0.5f + 0.5f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            engine::Color pixel(0, 0, 0, 0);
            if (d <= radius) pixel = d > radius * 0.85f ? rim : color;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    return texture;
}

std::vector<std::shared_ptr<engine::Texture2D>> MakeTaskPictures() {
    return {nullptr, MakeBadgePicture(engine::Color(0.25f, 0.55f, 0.95f, 1.0f)),
            MakeBadgePicture(engine::Color(0.95f, 0.6f, 0.2f, 1.0f)),
            MakeBadgePicture(engine::Color(0.3f, 0.8f, 0.4f, 1.0f)),
            MakeBadgePicture(engine::Color(0.9f, 0.3f, 0.3f, 1.0f))};
}

}  // namespace Molaris::Content
