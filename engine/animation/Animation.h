#pragma once
// The legacy clip player: named clip states on one object, sampled onto its hierarchy in the frame loop's
// animation step (scaled time).
//
// Play(name) stops every other state and plays this one from where its time stands: it does not rewind, so
// "set time, speed 0, play" shows that moment of the clip and stays there. Stop rewinds. A clip that plays
// once stops (and rewinds) when it reaches its end; ClampForever holds the last frame while playing.

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animation final : public Behaviour {
public:
    Animation() = default;
    // Copies the clips and settings; the copy starts stopped at time 0 (as a copied state does).
    Animation(const Animation& other) = default;

    // The default clip (played by Play() and on enable when playAutomatically).
    const std::shared_ptr<AnimationClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AnimationClip> value);
    bool PlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }
    // The wrap mode of states whose own mode is Default (Once when this is Default too).
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }

    // Adds a state for the clip under the name (the clip's name when empty); replaces a state of that name.
    void AddClip(std::shared_ptr<AnimationClip> newClip, std::string name = "");
    void RemoveClip(std::string_view name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states.size()); }

    // The state of the name, or nullptr.
    AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    std::vector<AnimationState*> States() const;

    // Plays the default clip / the named state; false when there is none.
    bool Play();
    bool Play(std::string_view name);
    // Same as Play here: blending is not modelled, so a cross-fade switches at once.
    void CrossFade(std::string_view name, float fadeLength = 0.3f) {
        (void)fadeLength;
        Play(name);
    }
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes every playing state's current frame into the hierarchy now.
    void Sample();

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // One step of dt seconds of the frame loop; called by the animation module.
    void Advance(float dt);

protected:
    void OnSwitched(bool on) override;

private:
    WrapMode EffectiveWrap(const AnimationState& state) const;

    std::shared_ptr<AnimationClip> clip;
    // A list, so a state handed out stays where it is while others are added or removed; handed out for
    // changing from const lookups too.
    mutable std::list<AnimationState> states;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;
};

}  // namespace engine
