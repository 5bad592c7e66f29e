#pragma once
// The running engine: scenes, the behaviours that the frame loop calls, routines, pending destruction, the
// frame clock and the engine modules (physics, animation, rendering…) that plug into the frame.
//
// One frame, in this order (Runtime::Step; FramePoint names each step):
//   1. time            the clocks advance; the delta is clamped to the maximum delta and scaled
//   2. fixed steps     zero or more fixed steps to catch up with scaled time: FixedUpdate, then modules
//   3. input           modules read this frame's input
//   4. main thread     work posted to the main-thread queue (from any thread) runs
//   5. start           Start of behaviours switched on since the last frame
//   6. early update    EarlyUpdate: sees this frame's input before any Update (and may consume it)
//   7. update          Update
//   8. routines        routines whose wait is over resume
//   9. scheduler       modules (timed tasks)
//  10. animation       modules (clip players, animators and their state notifications)
//  11. late update     LateUpdate
//  12. tweens          modules
//  13. render          modules render
//  14. GUI             when a GUI pass is attached: modules open the immediate frame, then OnGUI
//  15. overlay         modules draw above the UI (inside the immediate frame when one is open)
//  16. GUI end         when a GUI pass is attached: modules submit the immediate frame
//  17. end of frame    end-of-frame routines, modules, pending destruction, the scene switch, release of
//                      destroyed objects
//
// Modules, one per slot. A module type names its slot (static constexpr ModuleSlot kSlot); the table below
// says at which points each slot is called. Within a point modules run in slot order, whatever order they
// were created in:
//
//   slot              called at        what
//   Physics           fixed steps      the physics world steps
//   Input             input            this frame's touches, mouse and keys
//   AsyncOperations   input            loads started on earlier frames complete
//   UiInput           input            open drop-down lists take their clicks (window build)
//   Scheduler         scheduler        reserved: the foundation library's Scheduler runs its due tasks
//   Animation         animation        clip players and animators
//   Particles         animation        particle systems advance
//   Tweens            tweens           tweens advance, scaled and unscaled
//   UiLayout          render           UI layout
//   Renderer          render           the scene is drawn (window build)
//   ImmediateGui      GUI, GUI end     the immediate-mode frame is opened, then submitted (window build)
//   Overlay           overlay          reserved: an overlay drawn above the UI
//   Preferences       end of frame     the preferences store is written on its schedule (PrefsAutosave)
//   Audio             end of frame     sound voices start and stop; headless, the mixer moves on by the frame
//
// Exactly one Runtime is current at a time; the static front ends (Time, SceneManager, Destroy…) use it.
// Creating and destroying a Runtime runs the per-runtime resets (RuntimeResets), so two runtimes in one
// process behave like two launches.

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

// The points of a frame, in order (see the numbered list above).
enum class FramePoint : std::uint8_t {
    Time,
    FixedSteps,
    Input,
    MainThread,
    Start,
    EarlyUpdate,
    Update,
    Routines,
    Scheduler,
    Animation,
    LateUpdate,
    Tweens,
    Render,
    Gui,
    Overlay,
    GuiEnd,
    EndOfFrame,
};

// The points at which modules are called (RuntimeModule::OnStage). BeforeGui opens the GUI point and AfterGui
// is the GUI end.
enum class FrameStage : std::uint8_t {
    Input,
    Scheduler,
    Animation,
    Tweens,
    Render,
    BeforeGui,
    Overlay,
    AfterGui,
    EndOfFrame
};
inline constexpr std::size_t kFrameStageCount = static_cast<std::size_t>(FrameStage::EndOfFrame) + 1;

// Module slots, in the order modules run within a point. See the table above.
enum class ModuleSlot : std::uint8_t {
    Physics,
    Input,
    AsyncOperations,
    UiInput,
    Scheduler,
    Animation,
    Particles,
    Tweens,
    UiLayout,
    Renderer,
    ImmediateGui,
    Overlay,
    Preferences,
    Audio,
};

// The module table above, in code (the comment mirrors it): which slot is called at which points. Runtime
// calls a module only there; a test holds the running frame to this table.
struct ModuleSlotEntry {
    ModuleSlot slot;
    std::string_view name;
    bool fixedStep;
    std::uint16_t stages;  // bit (1 << FrameStage)
};

constexpr std::uint16_t StageBit(FrameStage stage) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(stage));
}

inline constexpr ModuleSlotEntry kModuleTable[] = {
    {ModuleSlot::Physics, "Physics", true, 0},
    {ModuleSlot::Input, "Input", false, StageBit(FrameStage::Input)},
    {ModuleSlot::AsyncOperations, "AsyncOperations", false, StageBit(FrameStage::Input)},
    {ModuleSlot::UiInput, "UiInput", false, StageBit(FrameStage::Input)},
    {ModuleSlot::Scheduler, "Scheduler", false, StageBit(FrameStage::Scheduler)},
    {ModuleSlot::Animation, "Animation", false, StageBit(FrameStage::Animation)},
    {ModuleSlot::Particles, "Particles", false, StageBit(FrameStage::Animation)},
    {ModuleSlot::Tweens, "Tweens", false, StageBit(FrameStage::Tweens)},
    {ModuleSlot::UiLayout, "UiLayout", false, StageBit(FrameStage::Render)},
    {ModuleSlot::Renderer, "Renderer", false, StageBit(FrameStage::Render)},
    {ModuleSlot::ImmediateGui, "ImmediateGui", false,
     StageBit(FrameStage::BeforeGui) | StageBit(FrameStage::AfterGui)},
    {ModuleSlot::Overlay, "Overlay", false, StageBit(FrameStage::Overlay)},
    {ModuleSlot::Preferences, "Preferences", false, StageBit(FrameStage::EndOfFrame)},
    {ModuleSlot::Audio, "Audio", false, StageBit(FrameStage::EndOfFrame)},
};
inline constexpr std::size_t kModuleSlotCount = std::size(kModuleTable);

constexpr bool ModuleTableInSlotOrder() {
    for (std::size_t i = 0; i < kModuleSlotCount; ++i) {
        if (static_cast<std::size_t>(kModuleTable[i].slot) != i) return false;
    }
    return true;
}
static_assert(ModuleTableInSlotOrder(), "the module table lists every slot once, in slot order");

constexpr const ModuleSlotEntry& ModuleSlotInfo(ModuleSlot slot) {
    return kModuleTable[static_cast<std::size_t>(slot)];
}

// What one traced call was: a frame point, or a module called at a point (slot set).
struct FrameTraceEntry {
    FramePoint point;
    std::optional<ModuleSlot> slot;
    bool operator==(const FrameTraceEntry&) const = default;
};

// An engine module that takes part in the frame (physics world, animation system, renderer…). Modules are
// owned by the runtime and outlive every scene object. A module type declares its slot:
//   static constexpr ModuleSlot kSlot = ModuleSlot::Tweens;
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

    // Modules, one per type, created on first request. A second type that claims a slot already taken fails
    // with InvalidOperationException.
    template <class T>
    T& Module();
    template <class T>
    T* FindModule() const;

    // The queue other threads post main-thread work to; drained at the main-thread point of every frame. Keep
    // the shared pointer to post from another thread: once the runtime is gone, posts are refused.
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread; }

    // While set, every frame point and every module call is appended to the list (for tests of the order).
    void TraceFrame(std::vector<FrameTraceEntry>* into) { trace = into; }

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

    // Short-lived objects expected to come up later in play (pieces knocked off and removed a second later),
    // counted up when one is prepared and down when it goes (delta may be negative). For every one expected
    // the runtime keeps room ahead: a routine record and its slot, a switched-on slot, a root of the active
    // scene, a pending destruction and a burial, so the frames they come up and go in allocate nothing.
    void ExpectTransients(std::ptrdiff_t delta);
    std::size_t ExpectedTransients() const { return expectedTransients; }
    // Routine records kept for reuse (finished routines hand theirs back).
    std::size_t SpareRoutineRecords() const { return spareRoutines.size(); }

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
    void KeepRoomForTransients();
    void Stage(FrameStage stage);
    void Point(FramePoint point) {
        if (trace) trace->push_back({point, std::nullopt});
    }
    void AddModule(std::unique_ptr<RuntimeModule> module, ModuleSlot slot, std::type_index type,
                   std::string_view typeName);
    void DestroyEverything();

    static Runtime* current;

    TimeState clock;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::string pendingScene;
    bool sceneRequested = false;

    std::vector<Behaviour*> switchedOn;  // holes (nullptr) are compacted at the end of the frame
    std::vector<Behaviour*> startQueue;
    std::size_t earlyUpdaters = 0;  // switched-on behaviours with an EarlyUpdate: most frames have none
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<std::unique_ptr<RoutineState>> spareRoutines;  // records of finished routines, for reuse
    std::int64_t nextRoutineId = 1;
    std::size_t expectedTransients = 0;

    struct PendingDestroy;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingDestroy> dueDestroys;  // scratch of ProcessDestroyQueue, kept for its capacity
    std::vector<std::unique_ptr<GameObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    // What ReleaseBuried is releasing; the lists swap so both keep their capacity.
    std::vector<std::unique_ptr<GameObject>> releasingObjects;
    std::vector<std::unique_ptr<Component>> releasingComponents;
    // The tree of the scene object DestroyNow is destroying, kept for its capacity (a nested DestroyNow, from
    // an OnDestroy, uses a list of its own).
    std::vector<GameObject*> destroyTree;
    bool destroyTreeInUse = false;
    std::vector<std::unique_ptr<Scene>> buriedScenes;

    struct SlottedModule {
        ModuleSlot slot;
        RuntimeModule* module;
    };
    std::vector<std::unique_ptr<RuntimeModule>> modules;  // in creation order: shut down in reverse
    std::unordered_map<std::type_index, RuntimeModule*> moduleByType;
    std::array<std::vector<SlottedModule>, kFrameStageCount> modulesByStage;  // each in slot order
    std::vector<SlottedModule> fixedStepModules;                              // in slot order
    std::array<std::string_view, kModuleSlotCount> slotOwners{};              // type name per taken slot
    std::shared_ptr<MainThreadQueue> mainThread;
    std::vector<FrameTraceEntry>* trace = nullptr;

    int buildDepth = 0;
    bool guiActive = false;
    bool started = false;
};

template <class T>
T& Runtime::Module() {
    static_assert(
        requires { T::kSlot; }, "a runtime module declares its slot: static constexpr ModuleSlot kSlot");
    if (auto* found = FindModule<T>()) return *found;
    auto module = std::make_unique<T>();
    T* raw = module.get();
    AddModule(std::move(module), T::kSlot, std::type_index(typeid(T)), FullTypeName<T>());
    return *raw;
}

template <class T>
T* Runtime::FindModule() const {
    auto it = moduleByType.find(std::type_index(typeid(T)));
    return it == moduleByType.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
