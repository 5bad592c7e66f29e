#include "content/hud/TaskPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/leveling/Action.h"

namespace Molaris::Content {

namespace {

using engine::Vector2;

constexpr float EmblemScale = 0.8f;

// Signed distances (negative inside), in the picture's unit square (0..1, y up).
float Circle(Vector2 p, Vector2 c, float r) {
    return (p - c).Magnitude() - r;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).Magnitude() - r;
}

float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A four-pointed sparkle: thin where the arms meet the axes' ends.
float Sparkle(Vector2 p, Vector2 c, float r) {
    const Vector2 d = p - c;
    const float x = std::abs(d.x) / r, y = std::abs(d.y) / r;
    return (std::sqrt(x) + std::sqrt(y) - 1.0f) * r * 0.5f;
}

float Union(float a, float b) {
    return std::min(a, b);
}

float Emblem(Action action, Vector2 p) {
    switch (action) {
        case Action::Clean:
            return Union(Sparkle(p, {0.45f, 0.45f}, 0.3f), Sparkle(p, {0.7f, 0.7f}, 0.14f));
        case Action::Cutting:
            // The handpiece, its head and the burr at the tip.
            return Union(
                Union(Capsule(p, {0.24f, 0.24f}, {0.6f, 0.6f}, 0.08f), Circle(p, {0.66f, 0.66f}, 0.11f)),
                Circle(p, {0.77f, 0.48f}, 0.06f));
        case Action::Fill: {
            // A drop: a round bottom narrowing to a point at the top.
            const float body = Circle(p, {0.5f, 0.42f}, 0.2f);
            const float t = std::clamp((p.y - 0.42f) / 0.38f, 0.0f, 1.0f);
            const float cone = std::abs(p.x - 0.5f) - 0.2f * (1.0f - t) * std::sqrt(1.0f - t * 0.2f);
            return Union(body, p.y > 0.42f && p.y < 0.8f ? cone : 1.0f);
        }
        case Action::Pull:
            // A molar's crown with two roots.
            return Union(RoundBox(p, {0.5f, 0.6f}, {0.24f, 0.14f}, 0.1f),
                         Union(Capsule(p, {0.36f, 0.52f}, {0.33f, 0.24f}, 0.07f),
                               Capsule(p, {0.64f, 0.52f}, {0.67f, 0.24f}, 0.07f)));
        default:
            return 1.0f;
    }
}

// The picture's pixels, drawn once per task and size in a run: every level's strip shows the same four.
const std::vector<engine::Color32>& PicturePixels(Action action, engine::Color color, int size) {
    static std::map<std::pair<int, int>, std::vector<engine::Color32>> drawn;
    std::vector<engine::Color32>& pixels = drawn[{static_cast<int>(action), size}];
    if (!pixels.empty()) return pixels;
    pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float pixel = 1.0f / static_cast<float>(size);
    const engine::Color rim(color.r * 0.55f + 0.45f, color.g * 0.55f + 0.45f, color.b * 0.55f + 0.45f, 1.0f);
    const engine::Color shade(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p((static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel);
            const float badge = Circle(p, {0.5f, 0.5f}, 0.48f);
            // Coverage with a pixel of smoothing at every edge.
            const auto cover = [&](float d) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); };
            // Lighter towards the top, a rim round the edge.
            const float light = std::clamp((p.y - 0.2f) * 0.6f, 0.0f, 0.4f);
            engine::Color c = engine::Color::Lerp(shade, color, 0.6f + light);
            c = engine::Color::Lerp(c, rim, cover(-(badge + 0.05f)));
            // The emblem sits a little low and right, clear of the counter in the badge's upper left.
            const Vector2 q = (p - Vector2(0.58f, 0.45f)) * (1.0f / EmblemScale) + Vector2(0.5f, 0.5f);
            const float emblem = cover(Emblem(action, q) * EmblemScale);
            c = engine::Color::Lerp(c, engine::Color::White(), emblem);
            c.a = cover(badge);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] = engine::Color32(c);
        }
    }
    return pixels;
}

std::shared_ptr<engine::Texture2D> Picture(Action action, engine::Color color, int size) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    texture->SetPixels32(PicturePixels(action, color, size));
    texture->Apply();
    return texture;
}

}  // namespace

std::vector<std::shared_ptr<engine::Texture2D>> MakeTaskPictures(int size) {
    return {nullptr, Picture(Action::Clean, engine::Color(0.2f, 0.56f, 0.96f, 1.0f), size),
            Picture(Action::Cutting, engine::Color(0.97f, 0.56f, 0.16f, 1.0f), size),
            Picture(Action::Fill, engine::Color(0.25f, 0.78f, 0.42f, 1.0f), size),
            Picture(Action::Pull, engine::Color(0.92f, 0.3f, 0.34f, 1.0f), size)};
}

}  // namespace Molaris::Content
