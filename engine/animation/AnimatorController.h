#pragma once
// The state machine asset an Animator runs: parameters, and per layer a set of states (each with a clip, a
// speed and a tag), a default state, transitions out of states and from any state, and the state behaviours.
//
// A transition fires when all its conditions hold and, when it has an exit time, once the state's normalised
// time has reached it. A transition needs a condition or an exit time. Transitions switch at once (no
// blending).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    std::int32_t NameHash() const { return AnimatorStringToHash(name); }
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateTransition {
    std::string destination;  // state name in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorStateTransition& SetExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1.0f;
    std::string tag;
    std::vector<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination) {
        transitions.push_back(AnimatorStateTransition{std::move(destination), {}, false, 1.0f, true});
        return transitions.back();
    }
    // An exit-time transition with no conditions: the state leads on by itself.
    AnimatorStateTransition& AddExitTransition(std::string destination, float exitTime = 1.0f) {
        return AddTransition(std::move(destination)).SetExitTime(exitTime);
    }
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

// A behaviour template and the states of its layer it is told about (all states when the list is empty).
struct AnimatorBehaviourSlot {
    std::shared_ptr<StateMachineBehaviour> prototype;
    std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> clone;
    int layer = 0;
    std::vector<std::string> states;
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name = "AnimatorController");

    // ---- parameters ----
    void AddParameter(std::string name, AnimatorControllerParameterType type);
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters; }
    std::vector<AnimatorControllerParameter>& Parameters() { return parameters; }

    // ---- layers and states ----
    // Layer 0, "Base Layer", exists from the start.
    int AddLayer(std::string name);
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers; }
    AnimatorControllerLayer& Layer(int index) { return layers.at(static_cast<std::size_t>(index)); }
    // Adds (or returns the existing) state of the name. References stay valid until the next AddState.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> motion = nullptr, int layer = 0);
    AnimatorState* FindState(std::string_view name, int layer = 0);
    void SetDefaultState(std::string name, int layer = 0) { Layer(layer).defaultState = std::move(name); }
    AnimatorStateTransition& AddAnyStateTransition(std::string destination, int layer = 0);

    // ---- behaviours ----
    // Attaches a behaviour told about the given states of the layer (every state when empty) and returns its
    // template; each animator running this controller gets its own copy of the template.
    template <class T, class... Args>
    std::shared_ptr<T> AddBehaviour(std::vector<std::string> states, int layer = 0, Args&&... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T> && std::is_copy_constructible_v<T>);
        auto prototype = std::make_shared<T>(std::forward<Args>(args)...);
        behaviours.push_back(AnimatorBehaviourSlot{
            prototype,
            [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
                return std::make_unique<T>(static_cast<const T&>(b));
            },
            layer, std::move(states)});
        return prototype;
    }
    const std::vector<AnimatorBehaviourSlot>& Behaviours() const { return behaviours; }

    // Every clip used by a state.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<AnimatorBehaviourSlot> behaviours;
};

}  // namespace engine
