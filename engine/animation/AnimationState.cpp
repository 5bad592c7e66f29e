/*
 * Converts a clip's running time to and from fractions of its length and wraps it for sampling. A
 * missing clip counts as length 0, which the divisions guard against.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>

namespace engine {

// The wrap mode reads the member clip, which is initialised before it; the parameter c has been
// moved from by then.
AnimationState::AnimationState(std::string n, std::shared_ptr<AnimationClip> c)
    : name(std::move(n)), clip(std::move(c)), wrapMode(clip ? clip->GetWrapMode() : WrapMode::Default) {}

float AnimationState::NormalizedTime() const {
    float length = Length();
    return length > 0 ? run->time / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    run->time = value * Length();
}

float AnimationState::NormalizedSpeed() const {
    float length = Length();
    return length > 0 ? speed / length : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float value) {
    speed = value * Length();
}

float AnimationState::WrappedTime(WrapMode mode) const {
    const float time = run->time;
    float length = Length();
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop:
            // With length 2, time 5 gives 1 and time -0.5 gives 1.5.
            return time - std::floor(time / length) * length;
        case WrapMode::PingPong: {
            float m = std::fmod(std::fabs(time), 2 * length);
            return m <= length ? m : 2 * length - m;
        }
        default:
            return time < 0 ? 0 : (time > length ? length : time);
    }
}

}  // namespace engine
