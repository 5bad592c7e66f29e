/*
 * Keeps keys sorted by time and turns a time into a value. Evaluate folds the time into the key
 * range through WrapTime, finds the two keys around it and hands them to Segment, which picks a
 * step, a weighted Bézier or a Hermite cubic. The search relies on the sort order, which SetKeys
 * sets up and AddKey and MoveKey keep. SetKeys accepts keys at equal times, while AddKey refuses
 * them.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

bool OutWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}
bool InWeighted(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

bool Finite(float v) {
    return std::isfinite(v);
}

// Tangents are slopes per unit of time, so they are scaled by the gap to fit t, which runs from 0
// to 1. The gap must be above zero, which Segment checks first. Values 0 and 10 with flat tangents
// give 1.5625 at t = 0.25 and 5 at t = 0.5.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    float t = (time - a.time) / dt;
    float m0 = a.outTangent * dt;
    float m1 = b.inTangent * dt;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.value +
           (t3 - t2) * m1;
}

float Bezier(float p0, float p1, float p2, float p3, float u) {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// A segment with at least one weighted side: a cubic Bézier in (time, value) whose inner control points lie
// along the tangents, weight x gap away from the keys. The curve parameter for a time is found by bisection
// (the time coordinate only grows along the segment while weights stay within 0..1).
float Weighted(const Keyframe& a, const Keyframe& b, float time) {
    float dt = b.time - a.time;
    // A side that is not weighted still needs an inner control point here, so it takes the default
    // weight.
    float wOut = OutWeighted(a) ? std::clamp(a.outWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
    float wIn = InWeighted(b) ? std::clamp(b.inWeight, 0.0f, 1.0f) : Keyframe::kDefaultWeight;
    float x1 = a.time + wOut * dt, y1 = a.value + wOut * dt * a.outTangent;
    float x2 = b.time - wIn * dt, y2 = b.value - wIn * dt * b.inTangent;
    float lo = 0, hi = 1, u = 0.5f;
    // Forty halvings take the interval below the float spacing near 1, so a fixed count does the
    // work of a tolerance.
    for (int i = 0; i < 40; ++i) {
        u = (lo + hi) * 0.5f;
        if (Bezier(a.time, x1, x2, b.time, u) < time)
            lo = u;
        else
            hi = u;
    }
    return Bezier(a.value, y1, y2, b.value, u);
}

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    // An infinite tangent on either side makes a step: the left value holds until the right key.
    if (!Finite(a.outTangent) || !Finite(b.inTangent)) return a.value;
    // Keeps both cubics away from an empty gap; Hermite would divide by zero.
    if (b.time - a.time <= 0) return b.value;
    if (OutWeighted(a) || InWeighted(b)) return Weighted(a, b, time);
    return Hermite(a, b, time);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) {
    SetKeys(std::move(k));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> value) {
    // Where keys inside the curve share a time, the last of them supplies the value at exactly
    // that time, because Evaluate looks for the first key strictly later.
    std::stable_sort(value.begin(), value.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys = std::move(value);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so a single key with v0 remains and v1 is
    // dropped.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound yields the first key not earlier than the new one, so this one comparison finds
    // any clash.
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

// Inserts first, then reads the neighbours from the new index; their own tangents stay as they
// were. A key added between (0, 0) and (2, 4) gets slope 2 whatever its value. The divisors cannot
// be zero, since an equal time was refused.
int AnimationCurve::AddKey(float time, float value) {
    Keyframe key(time, value);
    int index = AddKey(key);
    if (index < 0) return index;
    auto i = static_cast<std::size_t>(index);
    float slope = 0;
    if (i > 0 && i + 1 < keys.size()) {
        slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
    } else if (i > 0) {
        slope = (value - keys[i - 1].value) / (time - keys[i - 1].time);
    } else if (i + 1 < keys.size()) {
        slope = (keys[i + 1].value - value) / (keys[i + 1].time - time);
    }
    keys[i].inTangent = keys[i].outTangent = slope;
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) throw ArgumentOutOfRangeException("index");
    // The clash test comes before the erase: AddKey would refuse the new key once the old one was
    // already gone.
    for (int i = 0; i < Length(); ++i) {
        if (i != index && keys[static_cast<std::size_t>(i)].time == key.time) return index;
    }
    keys.erase(keys.begin() + index);
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) throw ArgumentOutOfRangeException("index");
    keys.erase(keys.begin() + index);
}

// Needs at least one key. A time within the range takes the Clamp branch and comes back unchanged,
// so the last key's own time gives the last value even under Loop.
float AnimationCurve::WrapTime(float time) const {
    float first = keys.front().time, last = keys.back().time, span = last - first;
    if (span <= 0) return first;
    CurveWrapMode mode = time < first ? preWrapMode : (time > last ? postWrapMode : CurveWrapMode::Clamp);
    switch (mode) {
        case CurveWrapMode::Loop:
            // With keys from 1 to 3, time 6 becomes 6 - 2 * 2 = 2; floor rounds down, so time -0.5
            // becomes 1.5.
            return first + (time - first) - std::floor((time - first) / span) * span;
        case CurveWrapMode::PingPong: {
            // One period is there and back, twice the span. With keys from 1 to 3, time 4 is 3
            // into the period and folds to 1 + (4 - 3) = 2.
            float m = std::fmod(std::fabs(time - first), 2 * span);
            return first + (m <= span ? m : 2 * span - m);
        }
        case CurveWrapMode::Clamp:
        default:
            return std::clamp(time, first, last);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (keys.size() == 1) return keys.front().value;
    time = WrapTime(time);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // A time strictly between the first and last key has a key on each side, so both upper and
    // upper - 1 are valid.
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *upper;
    const Keyframe& a = *(upper - 1);
    return Segment(a, b, time);
}

}  // namespace engine
