#pragma once
// The state-machine animator component: runs an AnimatorController on its object. Each frame, in the frame
// loop's animation step (scaled time), every layer:
//   1. enters its default state the first time (behaviours told OnStateEnter);
//   2. takes a pending Play: another state is left and the new one entered at the given normalised time; the
//      current state only jumps to that time;
//   3. advances the state's normalised time by dt * animator speed * state speed / clip length;
//   4. takes at most one transition (any-state transitions first, then the state's own in order): the state
//      is left (OnStateExit), triggers the transition used are reset, and the destination entered at time 0;
//   5. samples the state's clip onto the hierarchy and tells the behaviours OnStateUpdate.
// So a state scrubbed with speed 0 and Play at a normalised time leaves through its exit-time transition on
// the update in which that time reaches the exit time.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"

namespace engine {

class Animator final : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // Copies the controller, avatar and speed; the copy starts afresh (default states, its own behaviours).
    Animator(const Animator& other) = default;
    ~Animator() override;

    static std::int32_t StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Replacing the controller resets parameters, behaviours and states (the default states are entered on
    // the next update).
    const std::shared_ptr<AnimatorController>& RuntimeAnimatorController() const { return controller; }
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> value);
    const std::shared_ptr<Avatar>& GetAvatar() const { return avatar; }
    void SetAvatar(std::shared_ptr<Avatar> value) { avatar = std::move(value); }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    // ---- parameters (unknown names are ignored / read as the default) ----
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t hash);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Plays a state (by name or full path, or their hash) on a layer (-1: the first layer that has it) at a
    // normalised time (kKeepTime: from the start, or where it is when it is the current state). Takes effect
    // in the next animation step.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, std::int32_t stateHash) const;

    // The current state of the layer (an empty info without controller).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const {
        (void)layer;
        return false;
    }
    int LayerCount() const;

    // This animator's copy of the first behaviour of type T, or nullptr.
    template <class T>
    T* GetBehaviour() {
        EnsureBuilt();
        for (auto& b : run->behaviours) {
            if (auto* t = dynamic_cast<T*>(b.instance.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() {
        EnsureBuilt();
        std::vector<T*> out;
        for (auto& b : run->behaviours) {
            if (auto* t = dynamic_cast<T*>(b.instance.get())) out.push_back(t);
        }
        return out;
    }

    // One step of dt seconds; called by the animation module.
    void Advance(float dt);

protected:
    void OnSwitched(bool on) override;

private:
    struct Parameter {
        std::int32_t hash;
        AnimatorControllerParameterType type;
        float value;
    };
    struct LayerState {
        int current = -1;  // state index; -1 until entered
        float normalizedTime = 0;
        bool pending = false;
        int pendingState = -1;
        float pendingTime = 0;
    };
    struct BehaviourInstance {
        std::unique_ptr<StateMachineBehaviour> instance;
        int layer;
        std::vector<std::int32_t> stateHashes;  // empty: every state
    };

    void EnsureBuilt();
    Parameter* FindParameter(std::int32_t hash);
    const Parameter* FindParameter(std::int32_t hash) const;
    int FindStateIndex(int layer, std::int32_t hash) const;
    int FindStateByName(int layer, std::string_view name) const;
    AnimatorStateInfo Info(int layer, int state, float normalizedTime) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    enum class Notice { Enter, Update, Exit };
    void Tell(Notice notice, int layer, const AnimatorStateInfo& info);
    void SampleLayer(int layer);

    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<Avatar> avatar;
    float speed = 1.0f;

    // What the controller was built into and where each layer stands; a copy starts afresh, built again on
    // first need (default states, its own behaviours).
    struct RunState {
        bool built = false;
        std::vector<Parameter> parameters;
        std::vector<LayerState> layers;
        std::vector<BehaviourInstance> behaviours;
    };
    ResetOnCopy<RunState> run;
    // Name hashes (short, full path) per layer and state, filled on first need; a copy fills its own.
    mutable ResetOnCopy<std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>>> hashCache;
};

}  // namespace engine
