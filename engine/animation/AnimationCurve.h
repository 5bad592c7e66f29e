#pragma once
// A float function of time given by keys (kept sorted by time) joined by cubic segments: Hermite segments
// from the keys' tangents, or Bézier segments where a side is weighted. Outside the keys the curve holds the
// first / last value (Clamp), or repeats (Loop, PingPong).

#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

enum class CurveWrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in any order; they are sorted (keys at an equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line / a flat line / an S-curve with flat ends between two points.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);
    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys.at(static_cast<std::size_t>(index)); }

    // Inserts the key in time order and returns its index; -1 (nothing added) when a key has that time
    // already.
    int AddKey(const Keyframe& key);
    // A key with smooth tangents: the slope between its neighbours (flat for a lone key).
    int AddKey(float time, float value);
    // Replaces key index with the given one (re-sorted); returns its new index, or the old index when another
    // key has that time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys.clear(); }

    // The curve at time: 0 without keys, the only value with one key.
    float Evaluate(float time) const;

    CurveWrapMode PreWrapMode() const { return preWrapMode; }
    void SetPreWrapMode(CurveWrapMode value) { preWrapMode = value; }
    CurveWrapMode PostWrapMode() const { return postWrapMode; }
    void SetPostWrapMode(CurveWrapMode value) { postWrapMode = value; }

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys;
    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;
};

}  // namespace engine
