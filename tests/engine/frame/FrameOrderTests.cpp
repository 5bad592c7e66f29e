// The module table and the numbered frame order in Runtime.h, checked against a running frame with every
// engine module present (window modules too: unattached, they are still called at their points).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/UiRenderer.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/ImGuiLayer.h"
#include "engine/prefs/PrefsAutosave.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"

namespace engine {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Modules in the two slots the engine leaves for others.
class SchedulerStandIn final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Scheduler;
    void OnStage(FrameStage) override { Journal().push_back("scheduler"); }
};

class OverlayStandIn final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Overlay;
    // The stage is not recorded, so a call at a second stage would show up as a second "overlay"
    // entry and break the exact comparison of the journal.
    void OnStage(FrameStage) override { Journal().push_back("overlay"); }
};

// Claims the same slot as OverlayStandIn and exists to be refused.
class AnotherOverlay final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Overlay;
};

// An operation with nothing to do: starting one brings the engine's async-operations module in.
class NoWork final : public AsyncOperation {
public:
    static void Begin() { Schedule(std::make_shared<NoWork>()); }

protected:
    void Execute() override {}
};

class Callbacks : public Behaviour {
public:
    void Start() override {
        Journal().push_back("Start");
        StartRoutine(Resume());
    }
    void EarlyUpdate() override { Journal().push_back("EarlyUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    void OnGUI() override { Journal().push_back("OnGUI"); }

private:
    // Waits twice, so one routine marks two points of the same frame: the resume after Update,
    // then the one at the very end, after the overlay.
    static Routine Resume() {
        co_await NextFrame();
        Journal().push_back("routine");
        co_await WaitForEndOfFrame();
        Journal().push_back("end-of-frame routine");
    }
};

// Asks for the modules in a deliberately mixed order, or in its exact reverse, so that a frame
// order which depended on the order of requests would differ between the two runs. A new engine
// module needs a line here, or the trace will lack an entry that the table predicts.
void RequestEveryModule(Runtime& runtime, bool reversed) {
    std::vector<void (*)(Runtime&)> requests = {
        [](Runtime& r) { r.Module<PhysicsWorld>(); },
        [](Runtime& r) { r.Module<InputModule>(); },
        [](Runtime&) { NoWork::Begin(); },
        [](Runtime& r) { r.Module<UiRenderer>(); },
        [](Runtime& r) { r.Module<SchedulerStandIn>(); },
        [](Runtime& r) { r.Module<AnimationModule>(); },
        [](Runtime& r) { r.Module<RenderModule>(); },
        [](Runtime& r) { r.Module<TweenModule>(); },
        [](Runtime& r) { r.Module<UiModule>(); },
        [](Runtime& r) { r.Module<GlRenderer>(); },
        [](Runtime& r) { r.Module<ImGuiLayer>(); },
        [](Runtime& r) { r.Module<OverlayStandIn>(); },
        [](Runtime& r) { r.Module<PrefsAutosave>(); },
        [](Runtime& r) { r.Module<AudioModule>(); },
    };
    if (reversed) std::reverse(requests.begin(), requests.end());
    for (auto request : requests) request(runtime);
}

// The frame the table describes when every slot is taken, one fixed step is due and a GUI pass is attached.
std::vector<FrameTraceEntry> ExpectedFrame() {
    // Adds one entry for the point itself, with no slot, then one for each module called there, in
    // table order. A point that calls no module, such as Time, gives just the first entry.
    const auto modulesAt = [](std::vector<FrameTraceEntry>& out, FramePoint point, auto calledThere) {
        out.push_back({point, std::nullopt});
        for (const ModuleSlotEntry& entry : kModuleTable) {
            if (calledThere(entry)) out.push_back({point, entry.slot});
        }
    };
    const auto atStage = [](FrameStage stage) {
        // The stages of a table entry are a bit mask, so a module with several bits set is
        // expected at several points of the frame.
        return [stage](const ModuleSlotEntry& e) { return (e.stages & StageBit(stage)) != 0; };
    };
    const auto none = [](const ModuleSlotEntry&) { return false; };
    std::vector<FrameTraceEntry> out;
    // The points are written out by hand while the modules come from kModuleTable: moving a module
    // in the table changes the expectation by itself, but a new or moved point must be changed
    // here too.
    modulesAt(out, FramePoint::Time, none);
    // Fixed steps are chosen by a flag of their own, not by a stage bit, and are listed once
    // because exactly one step is due.
    modulesAt(out, FramePoint::FixedSteps, [](const ModuleSlotEntry& e) { return e.fixedStep; });
    modulesAt(out, FramePoint::Input, atStage(FrameStage::Input));
    modulesAt(out, FramePoint::MainThread, none);
    modulesAt(out, FramePoint::Start, none);
    modulesAt(out, FramePoint::EarlyUpdate, none);
    modulesAt(out, FramePoint::Update, none);
    modulesAt(out, FramePoint::Routines, none);
    modulesAt(out, FramePoint::Scheduler, atStage(FrameStage::Scheduler));
    modulesAt(out, FramePoint::Animation, atStage(FrameStage::Animation));
    modulesAt(out, FramePoint::LateUpdate, none);
    modulesAt(out, FramePoint::Tweens, atStage(FrameStage::Tweens));
    modulesAt(out, FramePoint::Render, atStage(FrameStage::Render));
    modulesAt(out, FramePoint::Gui, atStage(FrameStage::BeforeGui));
    modulesAt(out, FramePoint::Overlay, atStage(FrameStage::Overlay));
    modulesAt(out, FramePoint::GuiEnd, atStage(FrameStage::AfterGui));
    modulesAt(out, FramePoint::EndOfFrame, atStage(FrameStage::EndOfFrame));
    return out;
}

// Turns a trace into text so that a mismatch prints readably. A point numbered 14 that calls the
// Overlay slot reads "14 14:Overlay ".
std::string Describe(const std::vector<FrameTraceEntry>& trace) {
    std::string out;
    for (const FrameTraceEntry& e : trace) {
        out += std::to_string(static_cast<int>(e.point));
        if (e.slot) out += ":" + std::string(ModuleSlotInfo(*e.slot).name);
        out += " ";
    }
    return out;
}

// Each call builds a fresh engine, so modules asked for in one order cannot linger into the run
// with the other.
std::vector<FrameTraceEntry> TraceOneFrame(bool reversedRequests) {
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    RequestEveryModule(runtime, reversedRequests);
    runtime.SetGuiActive(true);
    std::vector<FrameTraceEntry> trace;
    runtime.TraceFrame(&trace);
    // A frame exactly one fixed step long makes one step due, as ExpectedFrame assumes.
    runner.Step(runtime.Clock().fixedDeltaTime);
    // The runtime holds a pointer to the local trace, and the trace is destroyed before the
    // runner, so the pointer is taken back first.
    runtime.TraceFrame(nullptr);
    return trace;
}

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }
};

TEST_F(FrameOrderTest, TheRunningFrameFollowsTheModuleTableWhateverOrderModulesWereAskedFor) {
    const std::vector<FrameTraceEntry> expected = ExpectedFrame();
    EXPECT_EQ(Describe(TraceOneFrame(false)), Describe(expected));
    EXPECT_EQ(Describe(TraceOneFrame(true)), Describe(expected));
}

TEST_F(FrameOrderTest, BehavioursPostedWorkAndModulesRunAtTheirNumberedPoints) {
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    // Asked for in the opposite order to the one they run in, so the journal cannot come out right
    // by following the requests.
    runtime.Module<OverlayStandIn>();
    runtime.Module<SchedulerStandIn>();
    runtime.SetGuiActive(true);
    GameObject::Create("callbacks")->AddComponent<Callbacks>();
    // The first frame runs Start and brings the routine to its first wait. Its entries are then
    // cleared, so the journal holds the second frame alone, where "Start" no longer appears.
    runner.Step();
    Journal().clear();
    // Posted between two frames, the work waits for the main-thread point of the next one, which
    // comes before EarlyUpdate.
    ASSERT_TRUE(runtime.MainThread()->Post([] { Journal().push_back("posted"); }));
    runner.Step();

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"posted", "EarlyUpdate", "Update", "routine", "scheduler",
                                        "LateUpdate", "OnGUI", "overlay", "end-of-frame routine"}));
}

TEST_F(FrameOrderTest, ASecondModuleCannotTakeASlotThatIsTaken) {
    HeadlessRunner runner;
    Runtime& runtime = runner.GetRuntime();
    runtime.Module<OverlayStandIn>();
    try {
        runtime.Module<AnotherOverlay>();
        // FAIL returns from the test, so the check after the catch block is reached only when the
        // exception was thrown.
        FAIL() << "the second overlay module was accepted";
    } catch (const InvalidOperationException& e) {
        const std::string message = e.what();
        // The message must name the slot, its holder and the newcomer. Each is searched for as a
        // part of the text, so the wording around the names may change.
        EXPECT_NE(message.find("slot Overlay is already taken by"), std::string::npos) << message;
        EXPECT_NE(message.find("OverlayStandIn"), std::string::npos) << message;
        EXPECT_NE(message.find("AnotherOverlay"), std::string::npos) << message;
    }
    // A refused request must leave nothing behind that a later lookup could find.
    EXPECT_EQ(runtime.FindModule<AnotherOverlay>(), nullptr);
}

}  // namespace
}  // namespace engine
