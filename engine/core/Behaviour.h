#pragma once
// A component with an enabled flag and the per-frame hooks of the frame loop.
//
// Lifecycle, in order: Awake (the first time its object is active in a scene) → OnEnable → Start (before its
// first EarlyUpdate / Update) → EarlyUpdate / Update / FixedUpdate / LateUpdate / OnGUI each frame →
// OnDisable → OnDestroy. EarlyUpdate runs after the input stage and before every behaviour's Update, so a
// behaviour that must see input first (an overlay swallowing touches) can act on it, or consume it, before
// anyone else. Awake and OnEnable of objects built together (a scene, an Instantiate) run after the whole
// build.
//
// Listen connects a handler to an event for the behaviour's lifetime: the connection is held here and
// dropped when the behaviour is destroyed, so no handler outlives its object. A copy starts with none.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;
    ~Behaviour() override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool EnabledSelf() const override { return enabled; }

    // Starts a routine owned by this behaviour; it runs at once until its first wait. On a behaviour that is
    // not active and enabled nothing starts: an error is logged and the id is empty.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Hooks for derived behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void EarlyUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Which per-frame hooks a type overrides, so the frame loop calls only those.
    enum Callbacks : std::uint8_t {
        kUpdate = 1,
        kLateUpdate = 2,
        kFixedUpdate = 4,
        kOnGUI = 8,
        kEarlyUpdate = 16,
    };
    template <class T>
    static constexpr std::uint8_t CallbacksOf();

protected:
    /// Calls `method` of this behaviour on every raise of `source` until the behaviour is destroyed.
    template <class C, class M, class... Args>
    void Listen(EventSource<Args...> source, M C::*method) {
        static_assert(std::is_base_of_v<Behaviour, C>, "Listen takes a member of the listening behaviour");
        C* self = dynamic_cast<C*>(this);
        if (self == nullptr) throw ArgumentException("Listen takes a member of the listening behaviour");
        Listen(source, [self, method](Args... args) { std::invoke(method, self, args...); });
    }
    /// Calls `handler` on every raise of `source` until the behaviour is destroyed; the handler may use only
    /// this behaviour and what it owns. A raise already under way when the behaviour is destroyed skips it
    /// (checked through its handle), so not even that raise reaches a dead listener.
    template <class F, class... Args>
    requires std::is_invocable_v<F&, Args...>
    void Listen(EventSource<Args...> source, F&& handler) {
        Hold(source.Add([alive = Anchor(), handler = std::forward<F>(handler)](Args... args) mutable {
            if (alive->object != nullptr) handler(args...);
        }));
    }

    void OnSwitched(bool on) override;
    void OnFirstActive() override;
    void OnDestroying() override;

private:
    friend class Runtime;
    friend class GameObject;

    void Hold(Connection connection);

    // Progress through the lifecycle; a copy starts at the beginning.
    struct RunState {
        bool started = false;
        std::int32_t slot = -1;    // index in the runtime's list of behaviours while switched on
        std::int32_t queued = -1;  // index in the runtime's start queue while waiting for Start
        std::vector<ScopedConnection> listening;  // made by Listen
    };

    bool enabled = true;
    std::uint8_t callbacks = 0;
    ResetOnCopy<RunState> lifecycle;
};

namespace detail {
// True when T (or a class between it and Behaviour) overrides the hook, or when that cannot be seen from here
// (a protected override): calling an empty hook is harmless, skipping a real one is not.
#define MOLARIS_DETAIL_OVERRIDES(Hook)                                              \
    template <class T>                                                              \
    constexpr bool Overrides##Hook() {                                              \
        if constexpr (requires { &T::Hook; }) {                                     \
            return !std::is_same_v<decltype(&T::Hook), decltype(&Behaviour::Hook)>; \
        } else {                                                                    \
            return true;                                                            \
        }                                                                           \
    }
MOLARIS_DETAIL_OVERRIDES(Update)
MOLARIS_DETAIL_OVERRIDES(LateUpdate)
MOLARIS_DETAIL_OVERRIDES(FixedUpdate)
MOLARIS_DETAIL_OVERRIDES(OnGUI)
MOLARIS_DETAIL_OVERRIDES(EarlyUpdate)
#undef MOLARIS_DETAIL_OVERRIDES
}  // namespace detail

template <class T>
constexpr std::uint8_t Behaviour::CallbacksOf() {
    std::uint8_t mask = 0;
    if (detail::OverridesUpdate<T>()) mask |= kUpdate;
    if (detail::OverridesLateUpdate<T>()) mask |= kLateUpdate;
    if (detail::OverridesFixedUpdate<T>()) mask |= kFixedUpdate;
    if (detail::OverridesOnGUI<T>()) mask |= kOnGUI;
    if (detail::OverridesEarlyUpdate<T>()) mask |= kEarlyUpdate;
    return mask;
}

}  // namespace engine
