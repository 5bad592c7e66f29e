/*
 * Keeps the lists of switched-on animations and animators and advances them when the frame loop
 * reaches its animation stage. Step walks a copy of each list, animations before animators, so
 * that Add and Remove can change the lists from inside a callback.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

template <class T>
void AddTo(std::vector<Ref<T>>& list, T* item) {
    // Adding a member twice leaves one entry, so it advances once per step.
    if (std::none_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; })) {
        list.push_back(Ref<T>(item));
    }
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    // Also sweeps out entries whose reference has become empty.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

// Advances a copy of the list: callbacks may switch members on or off while it is walked.
template <class T>
void AdvanceAll(const std::vector<Ref<T>>& list, std::vector<Ref<T>>& copy, float dt) {
    // The copy keeps the list's room, so it grows only when the list itself did.
    if (copy.capacity() < list.capacity()) copy.reserve(list.capacity());
    copy.assign(list.begin(), list.end());
    for (const auto& ref : copy) {
        // A member removed during the walk is still in the copy, so its state is checked just
        // before its turn.
        if (T* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
    }
    // Drops the references but keeps the storage for the next step.
    copy.clear();
}

}  // namespace

AnimationModule* AnimationModule::Get() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Module<AnimationModule>() : nullptr;
}

AnimationModule* AnimationModule::Find() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<AnimationModule>() : nullptr;
}

void AnimationModule::Add(Animation* animation) {
    AddTo(animations, animation);
}
void AnimationModule::Remove(Animation* animation) {
    RemoveFrom(animations, animation);
}
void AnimationModule::Add(Animator* animator) {
    AddTo(animators, animator);
}
void AnimationModule::Remove(Animator* animator) {
    RemoveFrom(animators, animator);
}

void AnimationModule::Step(float dt) {
    // The outer Step is still walking the shared copies; refilling them here would invalidate its
    // iteration.
    if (stepping) {
        std::vector<Ref<Animation>> animationsCopy;
        std::vector<Ref<Animator>> animatorsCopy;
        AdvanceAll(animations, animationsCopy, dt);
        AdvanceAll(animators, animatorsCopy, dt);
        return;
    }
    // The destructor resets the flag even when a callback throws.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(stepping);
    AdvanceAll(animations, animationsStepped, dt);
    AdvanceAll(animators, animatorsStepped, dt);
}

void AnimationModule::OnStage(FrameStage stage) {
    if (stage == FrameStage::Animation) Step(Time::DeltaTime());
}

}  // namespace engine
