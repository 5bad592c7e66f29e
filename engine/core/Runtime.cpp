/*
 * Drives the engine one frame at a time: Step moves the clock, runs the fixed steps that are due,
 * then calls starts, behaviour callbacks, routines and module stages in a set order. Behaviours
 * sit in lists walked by index; one that leaves is replaced by null and Compact closes the gaps at
 * the end of the frame, so callbacks may switch behaviours on and off during a walk. Destruction
 * has two parts: DestroyNow notifies the object and clears its anchors, and ReleaseBuried frees
 * the memory later, when the frame's callbacks have returned.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeResets.h"
#include "engine/core/StructureVersion.h"

namespace engine {

Runtime* Runtime::current = nullptr;

// One started routine. Records are held by pointer, so they stay in place when the list grows
// while a routine runs. `cancelled` together with `running` means that the coroutine frames still
// exist and Advance must destroy them once control returns to it.
struct Runtime::RoutineState {
    Behaviour* owner = nullptr;
    RoutineId id;
    Routine root;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

// Holds a Ref, so an entry whose object was destroyed by another path reads as empty and is
// dropped. `dueTime` is on the scaled clock: a delayed destruction stands still while the time
// scale is 0.
struct Runtime::PendingDestroy {
    Ref<Object> target;
    double dueTime = 0.0;
};

namespace {
// Logs what a callback throws and carries on, so that one failing behaviour or module does not
// cost the others their turn in the frame.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown exception in a frame callback");
    }
}

// Records kept beyond the expected transients, for routines that come and go in play (fades, endings).
constexpr std::size_t kSpareRoutineSlack = 16;

// Follows the `child` links to the routine that is really suspended. If A awaits B and B awaits C,
// this gives C; once C is done it gives B, which then picks up C's result when resumed. `h` must
// not be empty.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}

// Parents come before their children, so DestroyNow notifies a hierarchy from the top down.
void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.Children()) CollectPreOrder(*child, out);
}
}  // namespace

Runtime::Runtime()
    : activeScene(std::make_unique<Scene>("Untitled")),
      persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      mainThread(std::make_shared<MainThreadQueue>()) {
    // Throwing here leaves `current` with the runtime that is already running, because the
    // destructor does not run for an object whose constructor failed.
    if (current) throw InvalidOperationException("Another engine runtime is already running");
    current = this;
    activeScene->loaded = true;
    persistentScene->loaded = true;
    RuntimeResets::RunAll();
}

Runtime::~Runtime() {
    // Nothing posted runs once the runtime ends; the pending work is dropped here, on the main thread.
    mainThread->Shutdown();
    DestroyEverything();
    // Modules shut down in the reverse of the order they were added, and are destroyed in that
    // order below. `current` stays set until they are gone, so Runtime::Current still works in
    // their shutdown code and destructors.
    for (auto it = modules.rbegin(); it != modules.rend(); ++it) Guarded([&] { (*it)->Shutdown(); });
    for (auto& list : modulesByStage) list.clear();
    fixedStepModules.clear();
    while (!modules.empty()) modules.pop_back();
    moduleByType.clear();
    current = nullptr;
    RuntimeResets::RunAll();
}

Runtime& Runtime::Current() {
    if (!current) throw InvalidOperationException("No engine runtime is running");
    return *current;
}

std::vector<Scene*> Runtime::LoadedScenes() {
    return {activeScene.get(), persistentScene.get()};
}

void Runtime::Start(std::string_view firstScene) {
    started = true;
    Application::RunStartupHooks(StartupStage::BeforeSceneLoad);
    LoadSceneNow(std::string(firstScene));
    Application::RunStartupHooks(StartupStage::AfterSceneLoad);
}

void Runtime::Step(float frameSeconds) {
    if (frameSeconds < 0.0f) frameSeconds = 0.0f;
    // 1. time
    Point(FramePoint::Time);
    ++clock.frameCount;
    clock.unscaledDeltaTime = frameSeconds;
    clock.unscaledTime += frameSeconds;
    clock.realtimeSinceStartup += frameSeconds;
    // The clamp comes before the scale and touches only scaled time. With a maximum of 0.1 and a
    // time scale of 2, a frame of 0.5 seconds gives a deltaTime of 0.2, while the unscaled clocks
    // move by the full 0.5.
    const float clamped = std::min(frameSeconds, clock.maximumDeltaTime);
    clock.deltaTime = clamped * clock.timeScale;
    clock.time += clock.deltaTime;
    // 2. fixed steps
    Point(FramePoint::FixedSteps);
    RunFixedSteps();
    // 3. input
    Point(FramePoint::Input);
    Stage(FrameStage::Input);
    // 4. main thread
    Point(FramePoint::MainThread);
    mainThread->Drain();
    // 5. start
    Point(FramePoint::Start);
    // Starts run before the updates, so a behaviour gets Start and its first Update in the same
    // frame. The fixed steps above have already passed it by; its first FixedUpdate comes in a
    // later frame.
    RunStarts();
    // 6. early update
    Point(FramePoint::EarlyUpdate);
    if (earlyUpdaters > 0) ForEachSwitchedOn(Behaviour::kEarlyUpdate, [](Behaviour& b) { b.EarlyUpdate(); });
    // 7. update
    Point(FramePoint::Update);
    ForEachSwitchedOn(Behaviour::kUpdate, [](Behaviour& b) { b.Update(); });
    // 8. routines
    Point(FramePoint::Routines);
    RunRoutines(RoutinePhase::Update);
    // 9. scheduler
    Point(FramePoint::Scheduler);
    Stage(FrameStage::Scheduler);
    // 10. animation
    Point(FramePoint::Animation);
    Stage(FrameStage::Animation);
    // 11. late update
    Point(FramePoint::LateUpdate);
    ForEachSwitchedOn(Behaviour::kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    // 12. tweens
    Point(FramePoint::Tweens);
    Stage(FrameStage::Tweens);
    // 13. render
    Point(FramePoint::Render);
    Stage(FrameStage::Render);
    // 14. GUI
    if (guiActive) {
        Point(FramePoint::Gui);
        Stage(FrameStage::BeforeGui);
        ForEachSwitchedOn(Behaviour::kOnGUI, [](Behaviour& b) { b.OnGUI(); });
    }
    // 15. overlay
    Point(FramePoint::Overlay);
    Stage(FrameStage::Overlay);
    // 16. GUI end
    if (guiActive) {
        Point(FramePoint::GuiEnd);
        Stage(FrameStage::AfterGui);
    }
    // 17. end of frame
    Point(FramePoint::EndOfFrame);
    RunRoutines(RoutinePhase::EndOfFrame);
    Stage(FrameStage::EndOfFrame);
    // Order matters here: the scene switch buries the old scene's objects, ReleaseBuried then
    // frees them together with those from the destroy queue, and Compact moves list entries only
    // once no loop is walking them.
    ProcessDestroyQueue();
    SwitchScene();
    ReleaseBuried();
    Compact();
}

void Runtime::RunFixedSteps() {
    // Callbacks in a fixed step see the fixed step as deltaTime; the frame's own value returns
    // after the loop. With a step of 0.02 and time going from 0 to 0.05, two steps run and
    // fixedTime stops at 0.04, leaving 0.01 toward the next frame.
    const float frameDelta = clock.deltaTime;
    // A small tolerance keeps float rounding from skipping a step that is due.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-7) {
        clock.inFixedStep = true;
        clock.deltaTime = clock.fixedDeltaTime;
        ForEachSwitchedOn(Behaviour::kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        for (std::size_t i = 0; i < fixedStepModules.size(); ++i) {
            const SlottedModule entry = fixedStepModules[i];
            if (trace) trace->push_back({FramePoint::FixedSteps, entry.slot});
            Guarded([&] { entry.module->FixedStep(clock.fixedDeltaTime); });
        }
        clock.fixedTime += clock.fixedDeltaTime;
    }
    clock.inFixedStep = false;
    clock.deltaTime = frameDelta;
}

void Runtime::RunStarts() {
    // The size is read on every turn, so a behaviour that is switched on by another's Start is
    // started in this same pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* b = startQueue[i];
        if (!b) continue;
        if (b->lifecycle->queued == static_cast<std::int32_t>(i)) b->lifecycle->queued = -1;
        if (b->lifecycle->slot < 0 || b->lifecycle->started) continue;
        // Set before the call: a Start that throws is not tried again, and one that switches its
        // behaviour off and on does not queue it a second time.
        b->lifecycle->started = true;
        Guarded([&] { b->Start(); });
    }
    startQueue.clear();
}

template <class Fn>
void Runtime::ForEachSwitchedOn(std::uint8_t callback, Fn&& fn) {
    // Behaviours switched on during the loop wait for the next frame (they have not started yet).
    const std::size_t count = switchedOn.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a callback may null this entry through SwitchOff or
        // make the list reallocate through SwitchOn.
        Behaviour* b = switchedOn[i];
        if (!b || !b->lifecycle->started || !(b->callbacks & callback)) continue;
        Guarded([&] { fn(*b); });
    }
}

namespace {
// Used for the trace only. The two GUI stages have no point of their own name: BeforeGui is
// reported as Gui and AfterGui as GuiEnd.
FramePoint PointOf(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return FramePoint::Input;
        case FrameStage::Scheduler:
            return FramePoint::Scheduler;
        case FrameStage::Animation:
            return FramePoint::Animation;
        case FrameStage::Tweens:
            return FramePoint::Tweens;
        case FrameStage::Render:
            return FramePoint::Render;
        case FrameStage::BeforeGui:
            return FramePoint::Gui;
        case FrameStage::Overlay:
            return FramePoint::Overlay;
        case FrameStage::AfterGui:
            return FramePoint::GuiEnd;
        case FrameStage::EndOfFrame:
            return FramePoint::EndOfFrame;
    }
    return FramePoint::EndOfFrame;
}
}  // namespace

void Runtime::Stage(FrameStage stage) {
    // By index and by slot: a module created during the stage joins the list in its slot's place, and is
    // called this time only if its slot is still to come.
    const auto& list = modulesByStage[static_cast<std::size_t>(stage)];
    int lastSlot = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SlottedModule entry = list[i];
        // An insertion ahead of the current entry shifts the list. With slots 2 and 5, adding slot
        // 1 while 2 is being called makes index 1 hold slot 2 again; this test skips it, and 5 is
        // called next.
        if (static_cast<int>(entry.slot) <= lastSlot) continue;
        lastSlot = static_cast<int>(entry.slot);
        if (trace) trace->push_back({PointOf(stage), entry.slot});
        Guarded([&] { entry.module->OnStage(stage); });
    }
}

void Runtime::AddModule(std::unique_ptr<RuntimeModule> module, ModuleSlot slot, std::type_index type,
                        std::string_view typeName) {
    const auto index = static_cast<std::size_t>(slot);
    if (!slotOwners[index].empty()) {
        throw InvalidOperationException("The module slot " + std::string(ModuleSlotInfo(slot).name) +
                                        " is already taken by " + std::string(slotOwners[index]) + "; " +
                                        std::string(typeName) +
                                        " needs a slot of its own in the module table");
    }
    slotOwners[index] = typeName;
    RuntimeModule* raw = module.get();
    moduleByType.emplace(type, raw);
    modules.push_back(std::move(module));
    const SlottedModule entry{slot, raw};
    const auto insertSorted = [&entry](std::vector<SlottedModule>& list) {
        // Goes in before the first larger slot: slot 3 joining 1 and 4 gives 1, 3, 4. Call order
        // therefore follows the slots, not the order in which modules were created.
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const SlottedModule& m) { return m.slot > entry.slot; });
        list.insert(at, entry);
    };
    const ModuleSlotEntry& info = ModuleSlotInfo(slot);
    if (info.fixedStep) insertSorted(fixedStepModules);
    for (std::size_t stage = 0; stage < kFrameStageCount; ++stage) {
        // Bit n of the mask stands for stage n, so a mask of 5 (binary 101) puts the module in the
        // lists of stages 0 and 2.
        if (info.stages & (1u << stage)) insertSorted(modulesByStage[stage]);
    }
}

void Runtime::SwitchOn(Behaviour& behaviour) {
    // The behaviour remembers its index, which lets SwitchOff find it without a search. One that
    // has already started is not queued again, so Start runs once however often it is switched off
    // and on.
    behaviour.lifecycle->slot = static_cast<std::int32_t>(switchedOn.size());
    switchedOn.push_back(&behaviour);
    // This count lets Step skip the whole early-update walk when no switched-on behaviour wants
    // it, so SwitchOn and SwitchOff must keep it balanced.
    if (behaviour.callbacks & Behaviour::kEarlyUpdate) ++earlyUpdaters;
    if (!behaviour.lifecycle->started) {
        behaviour.lifecycle->queued = static_cast<std::int32_t>(startQueue.size());
        startQueue.push_back(&behaviour);
    }
}

void Runtime::SwitchOff(Behaviour& behaviour) {
    if (behaviour.lifecycle->slot >= 0) {
        // Nulled rather than erased, because a loop may be walking the list and the other
        // behaviours' stored indexes must stay right until Compact.
        switchedOn[static_cast<std::size_t>(behaviour.lifecycle->slot)] = nullptr;
        if (behaviour.callbacks & Behaviour::kEarlyUpdate) --earlyUpdaters;
    }
    behaviour.lifecycle->slot = -1;
    // Its place in the start queue is known: a queued behaviour switched off loses its place (switched on
    // again, it queues at the end), in constant time however many switch off in a frame.
    const auto queued = static_cast<std::size_t>(behaviour.lifecycle->queued);
    // The index is used only after the test for -1, and only if that entry still holds this
    // behaviour, so another's place is never cleared.
    if (behaviour.lifecycle->queued >= 0 && queued < startQueue.size() && startQueue[queued] == &behaviour)
        startQueue[queued] = nullptr;
    behaviour.lifecycle->queued = -1;
}

void Runtime::Compact() {
    std::size_t out = 0;
    for (Behaviour* b : switchedOn) {
        if (!b) continue;
        // The stored index must follow the move. In a list of A, null, B, the last one goes from
        // slot 2 to slot 1; with the old value, SwitchOff would clear the wrong entry.
        b->lifecycle->slot = static_cast<std::int32_t>(out);
        switchedOn[out++] = b;
    }
    switchedOn.resize(out);
    // Finished records go to the spares, in order, so the list keeps its order and its capacity.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i]->finished && !routines[i]->running) {
            if (spareRoutines.size() < expectedTransients + kSpareRoutineSlack) {
                *routines[i] = RoutineState{};
                spareRoutines.push_back(std::move(routines[i]));
            } else {
                routines[i].reset();
            }
            continue;
        }
        if (kept != i) routines[kept] = std::move(routines[i]);
        ++kept;
    }
    routines.resize(kept);
}

void Runtime::ExpectTransients(std::ptrdiff_t delta) {
    // Computed as a signed value so that giving back more than was announced ends at 0: with 3
    // expected, a delta of -5 does not wrap to a huge count.
    const auto now = static_cast<std::ptrdiff_t>(expectedTransients) + delta;
    expectedTransients = now > 0 ? static_cast<std::size_t>(now) : 0;
    if (delta > 0) KeepRoomForTransients();
}

namespace {
// Grows a list's capacity to at least `needed`, at least doubling, so that counting up one at a time costs
// few reallocations.
template <class List>
void Room(List& list, std::size_t needed) {
    // With a capacity of 16 and 17 needed, this reserves 32. Reserving exactly what is needed
    // would reallocate at each further increment.
    if (list.capacity() < needed) list.reserve(std::max(needed, list.capacity() * 2));
}
}  // namespace

void Runtime::KeepRoomForTransients() {
    const std::size_t n = expectedTransients;
    while (spareRoutines.size() < n) {
        // Counts the live routines too, since their records may all come back as spares: 10
        // expected, a slack of 16 and 5 live ones make room for 31.
        Room(spareRoutines, n + kSpareRoutineSlack + routines.size());
        spareRoutines.push_back(std::make_unique<RoutineState>());
    }
    Room(spareRoutines, n + kSpareRoutineSlack + routines.size());
    Room(routines, routines.size() + n);
    Room(switchedOn, switchedOn.size() + n);
    Room(startQueue, startQueue.size() + n);
    Room(destroyQueue, destroyQueue.size() + n);
    // The due list can receive the whole queue in one pass, so it is sized to match. The releasing
    // lists below are matched to the buried ones because ReleaseBuried swaps each pair.
    Room(dueDestroys, destroyQueue.capacity());
    Room(buriedObjects, buriedObjects.size() + n);
    Room(releasingObjects, buriedObjects.capacity());
    Room(buriedComponents, buriedComponents.size() + n);
    Room(releasingComponents, buriedComponents.capacity());
    Room(activeScene->roots, activeScene->roots.size() + n);
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    // A routine that is empty or already finished is not recorded, and the caller gets the id 0,
    // which tests as false.
    if (!routine.Valid() || routine.Done()) return {};
    std::unique_ptr<RoutineState> state;
    if (!spareRoutines.empty()) {
        state = std::move(spareRoutines.back());
        spareRoutines.pop_back();
    } else {
        state = std::make_unique<RoutineState>();
    }
    state->owner = &owner;
    state->id = RoutineId{nextRoutineId++};
    state->root = std::move(routine);
    RoutineState* raw = state.get();
    // Listed before its first step, so that code in that step can already stop it. `raw` stays
    // valid if the step starts further routines and the list reallocates.
    routines.push_back(std::move(state));
    Advance(*raw);
    return raw->id;
}

void Runtime::Advance(RoutineState& state) {
    while (true) {
        const Routine::Handle root = state.root.GetHandle();
        const Routine::Handle h = Innermost(root);
        auto& promise = h.promise();
        promise.started = true;
        // The old wait is cleared before resuming; whatever the routine awaits next writes a new
        // one. `running` then tells the stop functions not to destroy a frame that is executing.
        promise.wait = RoutineWait{};
        state.running = true;
        h.resume();
        state.running = false;
        // Stopped from within its own step. The frames can be destroyed only now that resume has
        // returned, and destroying the root also destroys the nested routines it holds.
        if (state.cancelled) {
            state.root = Routine();
            state.finished = true;
            return;
        }
        if (h.done()) {
            if (h != root) continue;  // a nested routine ended: its caller goes on at once
            // Only the root's error is logged here. A nested routine's error is rethrown by
            // await_resume into its caller, which may catch it.
            if (promise.error) {
                try {
                    std::rethrow_exception(promise.error);
                } catch (const std::exception& e) {
                    Log::Exception(e);
                } catch (...) {
                    Log::Error("Unknown exception in a routine");
                }
            }
            state.root = Routine();
            state.finished = true;
            return;
        }
        // A nested routine that was just awaited runs to its first wait within the same step.
        if (!Innermost(root).promise().started) continue;
        return;
    }
}

bool Runtime::WaitOver(const RoutineWait& wait, RoutinePhase phase) const {
    using Kind = RoutineWait::Kind;
    // Has no later-frame test, unlike the timed waits: a routine that begins this wait during
    // Update on frame 10 resumes at the end of frame 10.
    if (wait.kind == Kind::EndOfFrame) return phase == RoutinePhase::EndOfFrame;
    if (phase != RoutinePhase::Update) return false;
    const bool laterFrame = clock.frameCount > wait.setOnFrame;
    switch (wait.kind) {
        case Kind::None:
            return true;
        case Kind::NextFrame:
            return laterFrame;
        case Kind::ScaledTime:
            return laterFrame && clock.time >= wait.until;
        case Kind::RealTime:
            return laterFrame && clock.realtimeSinceStartup >= wait.until;
        case Kind::Predicate:
            return laterFrame && (!wait.predicate || wait.predicate());
        case Kind::Child:
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

void Runtime::RunRoutines(RoutinePhase phase) {
    // Routines started during this loop have already run to their first wait, so they are left for
    // a later call.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = routines[i].get();
        if (state->finished || state->cancelled || state->running) continue;
        const Routine::Handle h = Innermost(state->root.GetHandle());
        // If the predicate throws, `over` stays false: the error is logged and the routine goes on
        // waiting, to be asked again next frame.
        bool over = false;
        Guarded([&] { over = WaitOver(h.promise().wait, phase); });
        if (over) Advance(*state);
    }
}

void Runtime::StopRoutine(Behaviour& owner, RoutineId id) {
    for (const auto& state : routines) {
        if (state->owner != &owner || state->id != id || state->finished) continue;
        // A running routine is only marked, as destroying a coroutine that is not suspended is
        // undefined behaviour. Advance cleans it up when the step returns. An id that belongs to
        // another behaviour has no effect.
        state->cancelled = true;
        if (!state->running) {
            state->root = Routine();
            state->finished = true;
        }
    }
}

void Runtime::StopRoutines(Behaviour& owner) {
    for (const auto& state : routines) {
        if (state->owner != &owner || state->finished) continue;
        state->cancelled = true;
        if (!state->running) {
            state->root = Routine();
            state->finished = true;
        }
    }
}

// ---- destruction ----

void Runtime::QueueDestroy(Object* object, float delaySeconds) {
    // A negative delay counts as 0 and is due when the queue is next processed. At time 10 a delay
    // of 2 gives a due time of 12.
    destroyQueue.push_back(PendingDestroy{Ref<Object>(object), clock.time + std::max(0.0f, delaySeconds)});
}

void Runtime::ProcessDestroyQueue() {
    // Destroying may queue more (an OnDestroy that destroys another object); those due go in the same frame.
    // The due entries go to a list kept for its capacity and the rest close up in place, so that a frame with
    // destructions still waiting for their time allocates nothing. (Not re-entered: DestroyNow only queues.)
    std::vector<PendingDestroy>& due = dueDestroys;
    // Each pass takes up what the one before it queued. A chain of destructions longer than eight
    // passes continues in the next frame instead of holding this one up.
    for (int pass = 0; pass < 8 && !destroyQueue.empty(); ++pass) {
        due.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
            PendingDestroy& entry = destroyQueue[i];
            if (!entry.target) continue;
            if (entry.dueTime <= clock.time) {
                due.push_back(std::move(entry));
            } else {
                // With A due, B waiting, C already dead and D waiting, A goes to the due list, C
                // is dropped, and B and D move up to places 0 and 1.
                if (kept != i) destroyQueue[kept] = std::move(entry);
                ++kept;
            }
        }
        // The queue is closed up before any object is destroyed, so entries that the callbacks add
        // land behind the waiting ones and are met by the next pass.
        destroyQueue.erase(destroyQueue.begin() + static_cast<std::ptrdiff_t>(kept), destroyQueue.end());
        if (due.empty()) break;
        // An earlier entry may have destroyed this target, as with a parent and its child; Get
        // then gives null and DestroyNow returns.
        for (auto& entry : due) DestroyNow(entry.target.Get());
    }
    due.clear();
}

void Runtime::DestroyNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyed) return;
        std::vector<GameObject*> nested;
        // A destruction begun inside a callback of another one gets its own vector, because the
        // outer call is still walking the shared one.
        const bool outermost = !destroyTreeInUse;
        std::vector<GameObject*>& tree = outermost ? destroyTree : nested;
        destroyTreeInUse = true;
        tree.clear();
        CollectPreOrder(*go, tree);
        // Everything switches off first, then everything hears it is destroyed, as in one event.
        StructureVersion::Bump();
        for (GameObject* o : tree) {
            o->destroyed = true;
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component* c = o->components[i].get();
                if (!c->switchedOn) continue;
                c->switchedOn = false;
                Guarded([&] { c->OnSwitched(false); });
            }
        }
        for (GameObject* o : tree) {
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component* c = o->components[i].get();
                if (c->destroyed) continue;
                c->destroyed = true;
                // A component that was never awakened does not hear of its destruction.
                if (c->awakened) Guarded([&] { c->OnDestroying(); });
            }
        }
        // Anchors are cleared only after all the callbacks, so Refs within the hierarchy still
        // resolve during OnDestroying. Until then the `destroyed` flags keep a repeated call from
        // starting over.
        for (GameObject* o : tree) {
            for (const auto& c : o->components) c->ClearAnchor();
            o->ClearAnchor();
        }
        if (outermost) {
            destroyTree.clear();
            destroyTreeInUse = false;
        }
        // Ownership passes to the buried list instead of ending here, since the call may come from
        // a method of this very object.
        Bury(go->Detach());
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyed) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a transform is not permitted; destroy its scene object instead");
            return;
        }
        if (c->switchedOn) {
            c->switchedOn = false;
            Guarded([&] { c->OnSwitched(false); });
        }
        c->destroyed = true;
        StructureVersion::Bump();
        if (c->awakened) Guarded([&] { c->OnDestroying(); });
        c->ClearAnchor();
        if (GameObject* owner = c->gameObject) {
            auto& list = owner->components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Taken out before the erase, which would otherwise delete the component while its
                // own code may still be on the call stack.
                auto owned = std::move(*it);
                list.erase(it);
                Bury(std::move(owned));
            }
        }
        return;
    }
    // Assets are shared-owned and released with their last owner.
}

void Runtime::Bury(std::unique_ptr<GameObject> object) {
    buriedObjects.push_back(std::move(object));
}

void Runtime::Bury(std::unique_ptr<Component> component) {
    buriedComponents.push_back(std::move(component));
}

void Runtime::ReleaseBuried() {
    // Destructors may bury more (nothing should, but be safe).
    // The lists swap with the releasing ones rather than move out, so both keep their capacity.
    while (!buriedObjects.empty() || !buriedComponents.empty()) {
        releasingObjects.swap(buriedObjects);
        releasingComponents.swap(buriedComponents);
        releasingComponents.clear();
        releasingObjects.clear();
    }
    // Scenes go last, after the objects buried from them have been freed.
    buriedScenes.clear();
}

// ---- scenes ----

void Runtime::RequestSceneLoad(std::string name) {
    // Only the latest request in a frame counts; the load itself waits for SwitchScene at the end
    // of the frame.
    pendingScene = std::move(name);
    sceneRequested = true;
}

void Runtime::SwitchScene() {
    if (!sceneRequested) return;
    // Cleared before loading, so a request made while the new scene is being built survives until
    // the end of the next frame.
    sceneRequested = false;
    LoadSceneNow(pendingScene);
}

void Runtime::LoadSceneNow(const std::string& name) {
    const SceneBuilder* builder = SceneManager::FindBuilder(name);
    // Checked before anything is torn down: an unknown name leaves the present scene as it was.
    if (!builder) throw ArgumentException("Scene '" + name + "' is not registered", "sceneName");
    const SceneBuilder build = *builder;  // the builder may re-register scenes

    auto old = std::move(activeScene);
    for (GameObject* root : old->GetRootGameObjects()) DestroyNow(root);
    old->loaded = false;
    buriedScenes.push_back(std::move(old));

    activeScene = std::make_unique<Scene>(name);
    {
        // The scope closes before `loaded` is set and the event is raised, so listeners meet a
        // scene whose objects have already been refreshed.
        BuildScope scope;
        build(*activeScene);
    }
    activeScene->loaded = true;
    SceneManager::SceneLoadedEvent().Raise(*activeScene);
}

void Runtime::DestroyEverything() {
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) DestroyNow(root);
    }
    for (const auto& state : routines) {
        state->cancelled = true;
        if (!state->running) state->root = Routine();
        state->finished = true;
    }
    ReleaseBuried();
    routines.clear();
    destroyQueue.clear();
    switchedOn.clear();
    earlyUpdaters = 0;
    startQueue.clear();
}

// ---- application events ----

namespace {
// The events walk a copy made of Refs, because a handler may change the list or destroy a
// behaviour further on, whose Ref then reads as empty. One that is merely switched off meanwhile
// still gets the event.
std::vector<Ref<Behaviour>> SnapshotSwitchedOn(const std::vector<Behaviour*>& list) {
    std::vector<Ref<Behaviour>> out;
    out.reserve(list.size());
    for (Behaviour* b : list) {
        if (b) out.emplace_back(b);
    }
    return out;
}
}  // namespace

void Runtime::SendApplicationPause(bool paused) {
    for (const auto& ref : SnapshotSwitchedOn(switchedOn)) {
        if (Behaviour* b = ref.Get()) Guarded([&] { b->OnApplicationPause(paused); });
    }
}

void Runtime::SendApplicationFocus(bool focused) {
    for (const auto& ref : SnapshotSwitchedOn(switchedOn)) {
        if (Behaviour* b = ref.Get()) Guarded([&] { b->OnApplicationFocus(focused); });
    }
}

void Runtime::SendApplicationQuit() {
    for (const auto& ref : SnapshotSwitchedOn(switchedOn)) {
        if (Behaviour* b = ref.Get()) Guarded([&] { b->OnApplicationQuit(); });
    }
}

// ---- build scope ----

Runtime::BuildScope::BuildScope() {
    ++Runtime::Current().buildDepth;
}

Runtime::BuildScope::~BuildScope() {
    Runtime& runtime = Runtime::Current();
    // Scopes nest, and only the outermost refreshes the hierarchies, once everything has been
    // built. Guarded matters here, as an exception leaving a destructor would end the program.
    if (--runtime.buildDepth > 0) return;
    for (Scene* scene : runtime.LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) Guarded([&] { root->RefreshTree(); });
    }
}

}  // namespace engine
