/*
 * Keeps named clip states and moves the enabled ones through time. While switched on, the object
 * is registered with the animation module; each Advance then moves a state's time, samples its
 * clip onto the hierarchy and ends it if it plays once. A state's enabled flag is what counts as
 * playing: Play sets it, Stop and the end of a clip clear it.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationModule.h"
#include "engine/core/GameObject.h"

namespace engine {

void Animation::SetClip(std::shared_ptr<AnimationClip> value) {
    clip = std::move(value);
    // A state already held under this name is kept as it is, even if it has another clip.
    if (clip && !GetState(clip->Name())) AddClip(clip, clip->Name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
    if (!newClip) return;
    if (name.empty()) name = newClip->Name();
    for (auto& s : states) {
        if (s.Name() == name) {
            // Assigned in place, so pointers to this state stay valid but now see the new clip.
            s = AnimationState(name, std::move(newClip));
            return;
        }
    }
    states.emplace_back(name, std::move(newClip));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states, [name](const AnimationState& s) { return s.Name() == name; });
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s ? s->Clip() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : states) {
        if (s.Name() == name) return &s;
    }
    return nullptr;
}

std::vector<AnimationState*> Animation::States() const {
    std::vector<AnimationState*> out;
    for (auto& s : states) out.push_back(&s);
    return out;
}

bool Animation::Play() {
    if (!clip) return false;
    // RemoveClip may have dropped the default clip's state since SetClip, so it is added again.
    if (!GetState(clip->Name())) AddClip(clip, clip->Name());
    return Play(clip->Name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states) {
        // Only enabled states are rewound; a stopped one keeps the time set on it.
        if (&s != target && s.Enabled()) {
            s.SetEnabled(false);
            s.SetTime(0);
        }
    }
    target->SetEnabled(true);
    return true;
}

void Animation::Stop() {
    for (auto& s : states) {
        s.SetEnabled(false);
        s.SetTime(0);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->SetEnabled(false);
        s->SetTime(0);
    }
}

void Animation::Rewind() {
    for (auto& s : states) s.SetTime(0);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->SetTime(0);
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    WrapMode mode = state.GetWrapMode();
    if (mode == WrapMode::Default) mode = wrapMode;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void Animation::Sample() {
    GameObject* root = GetGameObject();
    if (!root) return;
    for (auto& s : states) {
        if (s.Enabled() && s.Clip()) s.Clip()->SampleAnimation(*root, s.WrappedTime(EffectiveWrap(s)));
    }
}

bool Animation::IsPlaying() const {
    for (auto& s : states) {
        if (s.Enabled()) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    AnimationState* s = GetState(name);
    return s && s->Enabled();
}

void Animation::Advance(float dt) {
    GameObject* root = GetGameObject();
    if (!root) return;
    for (auto& s : states) {
        if (!s.Enabled()) continue;
        // With dt 0.1 and speed 2 the time moves by 0.2; a negative speed runs it backwards.
        s.SetTime(s.Time() + dt * s.Speed());
        WrapMode mode = EffectiveWrap(s);
        // Sampled before the end check, which resets the time to 0 and would lose the final step.
        if (s.Clip()) s.Clip()->SampleAnimation(*root, s.WrappedTime(mode));
        bool pastEnd = s.Speed() >= 0 ? s.Time() >= s.Length() : s.Time() <= 0;
        // Speed 0 is left out so that a state parked at its end stays enabled. Played backwards
        // from time 0, a state ends on its first step, so its time must be set first.
        if (mode == WrapMode::Once && pastEnd && s.Speed() != 0) {
            s.SetEnabled(false);
            s.SetTime(0);
        }
    }
}

void Animation::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        if (auto* module = AnimationModule::Get()) module->Add(this);
        // Switching off leaves the states' flags and times alone, so the default clip goes on from
        // where it stood.
        if (playAutomatically && clip) Play();
    } else if (auto* module = AnimationModule::Find()) {
        module->Remove(this);
    }
}

}  // namespace engine
