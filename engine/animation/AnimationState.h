#pragma once
// The playing state of one clip in a clip player (Animation): where it is (time), how fast it runs, whether
// it is playing (enabled) and how it wraps at the end. A copy keeps the settings and starts stopped at time
// 0.

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/ResetOnCopy.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& Name() const { return name; }
    const std::shared_ptr<AnimationClip>& Clip() const { return clip; }

    // Seconds into the clip (not wrapped: a looping clip's time keeps growing).
    float Time() const { return run->time; }
    void SetTime(float value) { run->time = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    // Time / Length(): 0 at the start, 1 at the end of the first play-through.
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    float NormalizedSpeed() const;
    void SetNormalizedSpeed(float value);
    float Length() const { return clip ? clip->Length() : 0.0f; }
    bool Enabled() const { return run->enabled; }
    void SetEnabled(bool value) { run->enabled = value; }
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // The time at which the clip is sampled, after wrapping with the given mode (Once / ClampForever /
    // Default clamp to the clip).
    float WrappedTime(WrapMode mode) const;
    float WrappedTime() const { return WrappedTime(wrapMode); }

private:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    float weight = 1;
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;
    struct RunState {
        float time = 0;
        bool enabled = false;
    };
    ResetOnCopy<RunState> run;
};

}  // namespace engine
