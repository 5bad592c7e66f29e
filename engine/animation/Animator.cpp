/*
 * Runs a controller's state machine, one independent state per layer. EnsureBuilt turns the
 * controller into runtime parameters, layers and behaviour clones; setters and Play only record
 * values, and Advance acts on them later. Advance reaches behaviours through Enter, Exit and Tell,
 * and a behaviour may swap the controller from inside such a call, so the code checks after each
 * notice whether it may go on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationModule.h"
#include "engine/core/GameObject.h"

namespace engine {

Animator::~Animator() = default;

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> value) {
    controller = std::move(value);
    // Clearing the flag forces a rebuild even for the same controller. It runs at once, so
    // parameters can be set straight away.
    run->built = false;
    EnsureBuilt();
}

void Animator::EnsureBuilt() {
    if (run->built) return;
    // Set before the early return, so having no controller also counts as built, with empty lists.
    run->built = true;
    hashCache.clear();
    run->parameters.clear();
    run->layers.clear();
    run->behaviours.clear();
    if (!controller) return;
    for (const auto& p : controller->Parameters()) {
        // Every parameter type is held as a float: a bool as 1 or 0, while a trigger starts unset
        // at 0.
        float v = p.type == AnimatorControllerParameterType::Float  ? p.defaultFloat
                  : p.type == AnimatorControllerParameterType::Int  ? static_cast<float>(p.defaultInt)
                  : p.type == AnimatorControllerParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                                    : 0.0f;
        run->parameters.push_back({p.NameHash(), p.type, v});
    }
    // The list was cleared above, so each layer starts with current at -1 and enters its default
    // state in the next Advance.
    run->layers.resize(controller->Layers().size());
    for (const auto& slot : controller->Behaviours()) {
        if (!slot.prototype) continue;
        // Each animator gets its own clone, so behaviours do not share state through the
        // prototype.
        BehaviourInstance instance{slot.clone(*slot.prototype), slot.layer, {}};
        for (const auto& s : slot.states) instance.stateHashes.push_back(StringToHash(s));
        run->behaviours.push_back(std::move(instance));
    }
    // The state name hashes now, so the first state change of a played level allocates nothing.
    for (int l = 0; l < LayerCount(); ++l) FindStateIndex(l, 0);
}

// The returned pointer lasts only until the parameters are next rebuilt.
Animator::Parameter* Animator::FindParameter(std::int32_t hash) {
    EnsureBuilt();
    for (auto& p : run->parameters) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

// Being const, this lookup cannot build; EnsureBuilt must have run for it to find anything.
const Animator::Parameter* Animator::FindParameter(std::int32_t hash) const {
    for (const auto& p : run->parameters) {
        if (p.hash == hash) return &p;
    }
    return nullptr;
}

// The value stays 1 until a transition that tests it is taken or ResetTrigger clears it; setting
// it again before then adds nothing.
void Animator::SetTrigger(std::int32_t hash) {
    if (Parameter* p = FindParameter(hash)) p->value = 1;
}
void Animator::ResetTrigger(std::int32_t hash) {
    if (Parameter* p = FindParameter(hash)) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(StringToHash(name))) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name));
    return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(StringToHash(name))) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name));
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(StringToHash(name))) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(StringToHash(name));
    // The cast cuts off the fraction, so a float parameter of 2.7 reads as 2.
    return p ? static_cast<int>(p->value) : 0;
}

int Animator::LayerCount() const {
    return controller ? static_cast<int>(controller->Layers().size()) : 0;
}

// Matches either the short name or the layer-qualified one: state Run on layer Base answers to the
// hashes of "Run" and "Base.Run". The first match wins. Callers also pass hash 0 and ignore the
// result, just to fill the cache.
int Animator::FindStateIndex(int layer, std::int32_t hash) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return -1;
    const auto& l = controller->Layers()[static_cast<std::size_t>(layer)];
    // Name hashes are cached per layer and refreshed when the layer's states change in number.
    if (hashCache.size() != controller->Layers().size()) hashCache.assign(controller->Layers().size(), {});
    auto& cache = hashCache[static_cast<std::size_t>(layer)];
    if (cache.size() != l.states.size()) {
        cache.clear();
        for (const auto& s : l.states)
            cache.push_back({StringToHash(s.name), StringToHash(l.name + "." + s.name)});
    }
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].first == hash || cache[i].second == hash) return static_cast<int>(i);
    }
    return -1;
}

// Compares the names themselves, not hashes; default states and transition destinations are
// resolved this way, so a full path does not match here.
int Animator::FindStateByName(int layer, std::string_view name) const {
    if (!controller || layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = controller->Layers()[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(int layer, std::int32_t stateHash) const {
    return FindStateIndex(layer, stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Only leaves a request on the layer, which the next Advance to reach that layer picks up. A
// second Play on the same layer before then overwrites the first, and a state that is not found
// changes nothing.
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    EnsureBuilt();
    // A negative layer searches from 0 upwards and stops at the first layer holding the state.
    int from = layer < 0 ? 0 : layer;
    int to = layer < 0 ? LayerCount() - 1 : layer;
    for (int l = from; l <= to && l < static_cast<int>(run->layers.size()); ++l) {
        int state = FindStateIndex(l, stateHash);
        if (state < 0) continue;
        LayerState& ls = run->layers[static_cast<std::size_t>(l)];
        ls.pending = true;
        ls.pendingState = state;
        ls.pendingTime = normalizedTime;
        return;
    }
}

// For a state of 0 or more, the layer and state must be valid indices into the controller; a
// negative state gives an empty info.
AnimatorStateInfo Animator::Info(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (!controller || state < 0) return info;
    const auto& l = controller->Layers()[static_cast<std::size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<std::size_t>(state)];
    FindStateIndex(layer, 0);  // fills the hash cache
    const auto& hashes = hashCache[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
    info.shortNameHash = hashes.first;
    info.fullPathHash = hashes.second;
    info.tagHash = StringToHash(s.tag);
    info.normalizedTime = normalizedTime;
    info.length = s.motion ? s.motion->Length() : 0.0f;
    info.speed = s.speed;
    info.speedMultiplier = speed;
    info.loop = s.motion && s.motion->GetWrapMode() == WrapMode::Loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(run->layers.size())) return {};
    const LayerState& ls = run->layers[static_cast<std::size_t>(layer)];
    int state = ls.current;
    if (state < 0 && controller) {
        // Not entered yet: report the default state at its start.
        const auto& l = controller->Layers()[static_cast<std::size_t>(layer)];
        if (l.states.empty()) return {};
        // A default state that is not found gives -1, which max turns into state 0, the same
        // fallback Advance uses.
        return Info(layer, std::max(0, FindStateByName(layer, l.defaultState)), 0);
    }
    return Info(layer, state, ls.normalizedTime);
}

// Every condition must hold, so an empty list is true and such a transition depends on its exit
// time alone. An unknown parameter reads as 0, which satisfies IfNot and fails If.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        const Parameter* p = FindParameter(StringToHash(c.parameter));
        float v = p ? p->value : 0.0f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions) {
        Parameter* p = FindParameter(StringToHash(c.parameter));
        // Only triggers are used up; a bool or number tested by the same transition keeps its
        // value.
        if (p && p->type == AnimatorControllerParameterType::Trigger) p->value = 0;
    }
}

void Animator::Tell(Notice notice, int layer, const AnimatorStateInfo& info) {
    // Behaviours may replace the controller from inside a notice; walk by index over a stable count.
    const std::size_t count = run->behaviours.size();
    // Holding the old controller keeps it alive, so a replacement cannot reuse its address and
    // pass for it in the comparison below.
    const std::shared_ptr<AnimatorController> keep = controller;
    for (std::size_t i = 0; i < count && i < run->behaviours.size(); ++i) {
        BehaviourInstance& b = run->behaviours[i];
        if (b.layer != layer) continue;
        // Slots list short state names, so the short hash is compared; an empty list hears about
        // every state.
        if (!b.stateHashes.empty() && std::find(b.stateHashes.begin(), b.stateHashes.end(),
                                                info.shortNameHash) == b.stateHashes.end()) {
            continue;
        }
        StateMachineBehaviour& target = *b.instance;
        switch (notice) {
            case Notice::Enter:
                target.OnStateEnter(*this, info, layer);
                break;
            case Notice::Update:
                target.OnStateUpdate(*this, info, layer);
                break;
            case Notice::Exit:
                target.OnStateExit(*this, info, layer);
                break;
        }
        // After a swap the index would point into another controller's behaviours, so the rest are
        // not told.
        if (!run->built || controller != keep) return;
    }
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& ls = run->layers[static_cast<std::size_t>(layer)];
    // The layer is updated before the notice, so a behaviour asking for the current state sees the
    // one being entered.
    ls.current = state;
    ls.normalizedTime = normalizedTime;
    Tell(Notice::Enter, layer, Info(layer, state, normalizedTime));
}

// Leaves current as it is: during OnStateExit the layer still reports the state being left, and
// the Enter that follows replaces it.
void Animator::Exit(int layer) {
    LayerState& ls = run->layers[static_cast<std::size_t>(layer)];
    if (ls.current < 0) return;
    Tell(Notice::Exit, layer, Info(layer, ls.current, ls.normalizedTime));
}

void Animator::SampleLayer(int layer) {
    const LayerState& ls = run->layers[static_cast<std::size_t>(layer)];
    if (ls.current < 0 || !GetGameObject()) return;
    const AnimatorState& s =
        controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.current)];
    if (!s.motion) return;
    float length = s.motion->Length();
    float t = ls.normalizedTime;
    // The stored time keeps growing across loops, so only its fraction is used: 2.25 samples at
    // 0.25. Other modes go through the clamp below and hold the last pose from 1 on.
    if (s.motion->GetWrapMode() == WrapMode::Loop) t -= std::floor(t);
    s.motion->SampleAnimation(*GetGameObject(), std::clamp(t, 0.0f, 1.0f) * length);
}

void Animator::Advance(float dt) {
    EnsureBuilt();
    if (!controller) return;
    // Also keeps the layer, state and transition references below valid while notices run.
    const std::shared_ptr<AnimatorController> keep = controller;  // notices may swap it
    for (int l = 0; l < static_cast<int>(run->layers.size()); ++l) {
        const auto& layer = keep->Layers()[static_cast<std::size_t>(l)];
        if (layer.states.empty()) continue;
        auto stillSame = [&] {
            return controller == keep && run->built && l < static_cast<int>(run->layers.size());
        };

        // 1. First entry into the default state.
        if (run->layers[static_cast<std::size_t>(l)].current < 0) {
            int start = layer.defaultState.empty() ? 0 : FindStateByName(l, layer.defaultState);
            Enter(l, start < 0 ? 0 : start, 0);
            if (!stillSame()) return;
        }

        // 2. A pending Play.
        LayerState& ls0 = run->layers[static_cast<std::size_t>(l)];
        if (ls0.pending) {
            // The request is copied out and cleared before any notice, so a Play made from
            // OnStateExit or OnStateEnter is kept for the next step.
            ls0.pending = false;
            int target = ls0.pendingState;
            float time = ls0.pendingTime;
            // Asking for the current state moves its time without exit or enter notices; kKeepTime
            // leaves even the time alone.
            if (target == ls0.current) {
                if (time != kKeepTime) ls0.normalizedTime = time;
            } else {
                Exit(l);
                if (!stillSame()) return;
                Enter(l, target, time == kKeepTime ? 0.0f : time);
                if (!stillSame()) return;
            }
        }

        // 3. Time.
        LayerState& ls = run->layers[static_cast<std::size_t>(l)];
        const AnimatorState& state = layer.states[static_cast<std::size_t>(ls.current)];
        float length = state.motion ? state.motion->Length() : 0.0f;
        // Normalised time moves by rate / length: dt 0.5 at animator speed 1 and state speed 2 on
        // a 4 second clip adds 0.25. A negative speed runs it backwards.
        float rate = dt * speed * state.speed;
        if (length > 0) {
            ls.normalizedTime += rate / length;
        } else if (rate > 0) {
            ls.normalizedTime = std::max(ls.normalizedTime, 1.0f);  // an empty state ends at once
        }

        // 4. At most one transition.
        const AnimatorStateTransition* chosen = nullptr;
        for (const auto& t : layer.anyStateTransitions) {
            // A transition with neither conditions nor an exit time would fire at once, so it is
            // passed over.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            int dest = FindStateByName(l, t.destination);
            // Without the self check, a condition that stays true would re-enter the current state
            // on every step.
            if (dest < 0 || (dest == ls.current && !t.canTransitionToSelf)) continue;
            // The time compared is not wrapped, so an exit time of 1.5 is reached midway through a
            // loop's second pass. Time was advanced above, so a step from 0.7 to 0.8 passes an
            // exit time of 0.75 right away.
            if (t.hasExitTime && ls.normalizedTime < t.exitTime) continue;
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
        // The state's own transitions count only when no any-state transition was chosen; within
        // each list the first that passes wins.
        if (!chosen) {
            for (const auto& t : state.transitions) {
                if (t.conditions.empty() && !t.hasExitTime) continue;
                if (FindStateByName(l, t.destination) < 0) continue;
                if (t.hasExitTime && ls.normalizedTime < t.exitTime) continue;
                if (ConditionsHold(t)) {
                    chosen = &t;
                    break;
                }
            }
        }
        if (chosen) {
            // Cannot be -1, as both loops skip transitions whose destination is not found.
            int dest = FindStateByName(l, chosen->destination);
            // Triggers are cleared before the notices, so one set again by a behaviour during them
            // survives for a later transition.
            ConsumeTriggers(*chosen);
            Exit(l);
            if (!stillSame()) return;
            Enter(l, dest, 0);
            if (!stillSame()) return;
        }

        // 5. Pose and update notices.
        SampleLayer(l);
        const LayerState& now = run->layers[static_cast<std::size_t>(l)];
        Tell(Notice::Update, l, Info(l, now.current, now.normalizedTime));
        if (!stillSame()) return;
    }
}

void Animator::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        // Switching on may create the module, while switching off uses Find and so does not create
        // one just to remove from it.
        if (auto* module = AnimationModule::Get()) module->Add(this);
    } else if (auto* module = AnimationModule::Find()) {
        module->Remove(this);
    }
}

}  // namespace engine
