#pragma once
// The running engine: scenes, the behaviours that the frame loop calls, routines, pending destruction, the
// frame clock and the engine modules (physics, animation, rendering…) that plug into the frame.
//
// One frame, in this order (Runtime::Step):
//   1. time          the clocks advance; the delta is clamped to the maximum delta and scaled
//   2. fixed steps   zero or more fixed steps to catch up with scaled time: FixedUpdate, then modules
//   (physics)
//   3. input         modules read this frame's input
//   4. start         Start of behaviours switched on since the last frame
//   5. update        Update
//   6. routines      routines whose wait is over resume
//   7. animation     modules (clip players, animators and their state notifications)
//   8. late update   LateUpdate
//   9. tweens        modules
//  10. render, GUI   modules render; OnGUI when a GUI pass is attached
//  11. end of frame  end-of-frame routines, pending destruction, the scene switch, release of destroyed
//  objects
//
// Exactly one Runtime is current at a time; the static front ends (Time, SceneManager, Destroy…) use it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

enum class FrameStage { Input, Animation, Tweens, Render, BeforeGui, AfterGui, EndOfFrame };

// An engine module that takes part in the frame (physics world, animation system, renderer…). Modules are
// owned by the runtime and outlive every scene object.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void OnStage(FrameStage stage) { (void)stage; }
    // Told after every scene object was destroyed, before modules are released.
    virtual void Shutdown() {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();  // fails with InvalidOperationException when none runs
    static Runtime* CurrentOrNull() { return current; }

    // Builds the first scene: runs the before-scene start-up hooks, loads the scene now, then the after-scene
    // hooks.
    void Start(std::string_view firstScene);
    // One frame of the given real duration in seconds.
    void Step(float frameSeconds);

    TimeState& Clock() { return clock; }
    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }
    std::vector<Scene*> LoadedScenes();

    // Whether OnGUI is called (a GUI pass is attached and drawing).
    bool GuiActive() const { return guiActive; }
    void SetGuiActive(bool value) { guiActive = value; }

    // Modules, one per type, created on first request.
    template <class T>
    T& Module();
    template <class T>
    T* FindModule() const;

    // Application events for every behaviour that is switched on.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Builds objects with Awake / OnEnable held back until the scope ends (the whole build is wired first).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool Building() const { return buildDepth > 0; }

    // ---- used by the object model ----
    void SwitchOn(Behaviour& behaviour);
    void SwitchOff(Behaviour& behaviour);
    void QueueDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void RequestSceneLoad(std::string name);
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopRoutines(Behaviour& owner);

private:
    struct RoutineState;
    enum class RoutinePhase { Update, EndOfFrame };

    void RunFixedSteps();
    void RunStarts();
    template <class Fn>
    void ForEachSwitchedOn(std::uint8_t callback, Fn&& fn);
    void RunRoutines(RoutinePhase phase);
    void Advance(RoutineState& state);
    bool WaitOver(const RoutineWait& wait, RoutinePhase phase) const;
    void ProcessDestroyQueue();
    void SwitchScene();
    void LoadSceneNow(const std::string& name);
    void ReleaseBuried();
    void Compact();
    void Stage(FrameStage stage);
    void DestroyEverything();

    static Runtime* current;

    TimeState clock;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::string pendingScene;
    bool sceneRequested = false;

    std::vector<Behaviour*> switchedOn;  // holes (nullptr) are compacted at the end of the frame
    std::vector<Behaviour*> startQueue;
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::int64_t nextRoutineId = 1;

    struct PendingDestroy;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<std::unique_ptr<GameObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    std::vector<std::unique_ptr<Scene>> buriedScenes;

    std::vector<std::unique_ptr<RuntimeModule>> modules;
    std::unordered_map<std::type_index, RuntimeModule*> moduleByType;

    int buildDepth = 0;
    bool guiActive = false;
    bool started = false;
};

template <class T>
T& Runtime::Module() {
    if (auto* found = FindModule<T>()) return *found;
    auto module = std::make_unique<T>();
    T* raw = module.get();
    moduleByType.emplace(std::type_index(typeid(T)), raw);
    modules.push_back(std::move(module));
    return *raw;
}

template <class T>
T* Runtime::FindModule() const {
    auto it = moduleByType.find(std::type_index(typeid(T)));
    return it == moduleByType.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
