/*
 * Both functions classify a pixel by its centre's distance from a point or a line segment:
 * transparent beyond the radius, rim colour in the outer band, the given colour inside. Edges are
 * hard, without partial coverage. Each call fills a new texture and applies it before returning
 * it.
 */
#include "content/hud/HudPictures.h"

#include <algorithm>

#include <cmath>
#include <vector>

namespace Molaris::Content {

std::shared_ptr<engine::Texture2D> MakeBadgePicture(engine::Color color, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    const float radius = static_cast<float>(size) * 0.5f;
    // Halfway to white, so a channel of 0.2 becomes 0.6; the rim is opaque whatever the colour's
    // alpha.
    const engine::Color rim(color.r * 0.5f + 0.5f, color.g * 0.5f + 0.5f, color.b * 0.5f + 0.5f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            engine::Color pixel(0, 0, 0, 0);
            // At size 64 the radius is 32 and the rim starts beyond 27.2.
            if (d <= radius) pixel = d > radius * 0.85f ? rim : color;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> MakePillPicture(engine::Color color, int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    const float radius = static_cast<float>(height) * 0.5f;
    // At least 2 pixels, so low bars keep a rim: height 20 would otherwise give 1.2.
    const float rimWidth = std::max(2.0f, radius * 0.12f);
    // Three colours only, each converted once: the menu's banner is made while the game starts.
    const engine::Color32 face(color);
    const engine::Color32 rim(engine::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f));
    const engine::Color32 clear(engine::Color(0, 0, 0, 0));
    std::vector<engine::Color32> pixels(texture->GetPixels32().size());
    const auto shade = [&](float dx, float dy) {
        const float d = std::sqrt(dx * dx + dy * dy);
        return d <= radius ? (d > radius - rimWidth ? rim : face) : clear;
    };
    // Width must be at least height, since std::clamp below needs radius <= right; equal sizes
    // give a disc.
    const float right = static_cast<float>(width) - radius;
    for (int y = 0; y < height; ++y) {
        engine::Color32* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const float dy = static_cast<float>(y) + 0.5f - radius;
        // Distance from the bar's middle line segment, so the ends are half circles; between them it is
        // the row's own distance from the middle line.
        const engine::Color32 middle = shade(0.0f, dy);
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // For 200 by 40, the segment runs from 20 to 180, so px 10.5 gives dx -9.5.
            row[x] = px >= radius && px <= right ? middle : shade(px - std::clamp(px, radius, right), dy);
        }
    }
    texture->SetPixels32(std::move(pixels));
    texture->Apply();
    return texture;
}

}  // namespace Molaris::Content
