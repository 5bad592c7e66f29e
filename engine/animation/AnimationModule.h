#pragma once
// Advances every switched-on clip player and animator once per frame, in scaled time, at the frame loop's
// animation step (after routines, before late update). Members switched on during the step wait for the next.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animation;
class Animator;

class AnimationModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Animation;

    // The module of the current runtime (created on demand) / only if it exists; nullptr without a runtime.
    static AnimationModule* Get();
    static AnimationModule* Find();

    void Add(Animation* animation);
    void Remove(Animation* animation);
    void Add(Animator* animator);
    void Remove(Animator* animator);

    // Advances everything by dt seconds now (the frame loop passes the scaled frame time).
    void Step(float dt);
    void OnStage(FrameStage stage) override;

private:
    std::vector<Ref<Animation>> animations;
    std::vector<Ref<Animator>> animators;
    // Step's copies of the lists (members may switch on or off while they advance), reused from frame to
    // frame; a Step inside a Step copies afresh.
    std::vector<Ref<Animation>> animationsStepped;
    std::vector<Ref<Animator>> animatorsStepped;
    bool stepping = false;
};

}  // namespace engine
