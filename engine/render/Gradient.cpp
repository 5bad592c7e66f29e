/*
 * Evaluates colour and alpha along two independent key lists and joins the results. SetKeys is the
 * one place that changes the lists, and it sorts them because the search in EvaluateKeys depends
 * on time order.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Stops at the first key at or after t, so a is the key just before it. For keys at 0.2
        // and 0.6 and t = 0.3, f is 0.25.
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        if (mode == GradientMode::Fixed) return get(b);
        float span = b.time - a.time;
        float f = span > 0 ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient()
    : colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Cut before sorting: the first eight keys as passed survive, not the eight earliest.
    if (colors.size() > kMaxKeys) colors.resize(kMaxKeys);
    if (alphas.size() > kMaxKeys) alphas.resize(kMaxKeys);
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    // The alpha inside colour keys is ignored; an empty list yields white or full opacity.
    Color rgb =
        EvaluateKeys(colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    float a = EvaluateKeys(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace engine
