#pragma once
// One key of an animation curve: a value at a time, with the slopes on either side (tangents) and, for
// weighted keys, how far the slopes reach towards the neighbouring keys (weights, in fractions of the gap;
// 1/3 matches the unweighted curve).

#include <cstdint>

namespace engine {

enum class WeightedMode : std::int32_t { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight,
                       float outWeight)
        : time(time),
          value(value),
          inTangent(inTangent),
          outTangent(outTangent),
          inWeight(inWeight),
          outWeight(outWeight) {}

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

}  // namespace engine
