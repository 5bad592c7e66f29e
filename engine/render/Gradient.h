#pragma once
// A colour ramp over 0..1 made of colour keys and alpha keys (evaluated separately and combined), used by
// line renderers, particle colours and colour presets.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
    GradientColorKey() = default;
    GradientColorKey(Color c, float t) : color(c), time(t) {}
    friend bool operator==(const GradientColorKey& a, const GradientColorKey& b) {
        return a.color == b.color && a.time == b.time;
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();

    // Keys are kept sorted by time; at most 8 of each kind are kept (extra keys are dropped).
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    void SetColorKeys(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys), alphaKeys); }
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys) { SetKeys(colorKeys, std::move(keys)); }

    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode value) { mode = value; }

    // The colour at time t (clamped to 0..1): held before the first and after the last key, blended linearly
    // between keys (or stepping to the next key in Fixed mode).
    Color Evaluate(float t) const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

    static constexpr std::size_t kMaxKeys = 8;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

}  // namespace engine
