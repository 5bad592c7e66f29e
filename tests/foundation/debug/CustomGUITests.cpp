/*
 * Drives the debug overlay with scripted mouse and touch input and checks when it opens, closes,
 * holds back input and draws. Tests build the overlay with MakeGui, queue events on script by
 * absolute frame number, run the runner forward and then read the static flag
 * CustomGUI::needShowDebugGui. The screen is fixed at 1000 by 500, so the tap corner covers x from
 * 900 to 1000 and y from 450 to 500.
 */
#include "foundation/debug/CustomGUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Vector2;

// The game's side: counts the frames in which it saw a finger or the primary button.
class TouchWatcher : public engine::Behaviour {
public:
    int framesWithInput = 0;
    void Update() override {
        if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0)) ++framesWithInput;
    }
};

class CustomGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1000, 500);
        script = &engine::Input::UseBackend<engine::ScriptedInput>(true, true);
    }
    void TearDown() override { engine::Screen::Reset(); }

    // The overlay on a desktop (mouse) or a device (touch), taps counted in the top-right corner.
    CustomGUI* MakeGui(bool device) {
        // The platform flag is static and is set before the component exists. The build scope
        // stays open until the return, so the corner fields are assigned inside it.
        CustomGUI::isDevicePlatform = device;
        engine::Runtime::BuildScope build;
        gui = engine::GameObject::Create("Debug")->AddComponent<CustomGUI>();
        gui->clicksRectMinRelativePosition = {0.9f, 0.9f};
        gui->clicksRectMaxRelativePosition = {1.0f, 1.0f};
        return gui;
    }

    // A click of the left button on `frame` (released on the next).
    void Click(std::int64_t frame, Vector2 at) {
        script->MouseDown(frame, 0, at);
        script->MouseUp(frame + 1, 0, at);
    }

    // Members are constructed in this order and destroyed in reverse, so the development flag is
    // set before the runner starts and outlasts it.
    engine::ScopedDevelopmentBuild development{true};
    engine::HeadlessRunner runner;
    engine::ScriptedInput* script = nullptr;
    CustomGUI* gui = nullptr;
};

TEST_F(CustomGUITest, FiveQuickTapsInTheCornerOpenTheOverlayAndASixthDoesNotCloseIt) {
    MakeGui(false);
    // The clicks fall on frames 1, 11, 21, 31 and 41, so after 40 frames only four taps have been
    // seen.
    for (int i = 0; i < 5; ++i) Click(1 + 10 * i, {950.0f, 480.0f});
    runner.RunFrames(40);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    runner.Step();  // frame 41: the fifth tap
    EXPECT_TRUE(CustomGUI::needShowDebugGui);

    // Together with the four taps before it, this one again makes five in quick succession; a
    // plain toggle would close the overlay here.
    Click(50, {950.0f, 480.0f});
    runner.RunFrames(12);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, TapsSpreadOverMoreThanTheWindowOrOutsideTheCornerDoNothing) {
    MakeGui(false);
    for (int i = 0; i < 5; ++i) Click(1 + 40 * i, {950.0f, 480.0f});   // 0.67 s apart: 2.7 s in all
    // x = 850 lies left of the corner's edge at 900, so these taps test position alone. They start
    // at frame 300, long after the last slow click at 161, and the last one at 316 is within the
    // 330 frames run.
    for (int i = 0; i < 5; ++i) Click(300 + 4 * i, {850.0f, 480.0f});  // quick, but outside
    runner.RunFrames(330);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, TapsExactlyOnTheCornersEdgesCount) {
    MakeGui(false);
    const Vector2 edges[] = {
        {900.0f, 450.0f}, {1000.0f, 500.0f}, {900.0f, 500.0f}, {1000.0f, 450.0f}, {900.0f, 475.0f}};
    for (int i = 0; i < 5; ++i) Click(1 + 4 * i, edges[i]);
    runner.RunFrames(20);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, FourFingersHeldToggleOnceAndAgainWhenAFingerReturns) {
    MakeGui(true);
    for (int finger = 0; finger < 4; ++finger)
        script->FingerDown(2, finger, {100.0f + 50.0f * finger, 100.0f});
    runner.RunFrames(30);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);

    script->FingerUp(31, 3, {250.0f, 100.0f});
    runner.RunFrames(5);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
    // Lifting the fourth finger only lowers the count. Its return brings the count back to four,
    // and that rise toggles again.
    script->FingerDown(36, 3, {250.0f, 100.0f});
    // Frames 36 to 45 are an even number, so a toggle repeated on each held frame would end with
    // the overlay open; a single toggle closes it.
    runner.RunFrames(10);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, TheRightButtonTogglesOnADesktop) {
    MakeGui(false);
    script->MouseDown(1, 1, {10.0f, 10.0f}).MouseUp(2, 1, {10.0f, 10.0f});
    runner.RunFrames(3);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
    script->MouseDown(4, 1, {10.0f, 10.0f}).MouseUp(5, 1, {10.0f, 10.0f});
    runner.RunFrames(3);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, WhileOpenShouldStopTouchesKeepsTouchesFromTheGameAndWithoutItTheyPass) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopping touches" : "letting touches through");
        // Created first, so its Update would run before the overlay's if the overlay read input in Update.
        auto* game = engine::GameObject::Create("Game")->AddComponent<TouchWatcher>();
        MakeGui(true)->shouldStopTouches = stop;
        CustomGUI::needShowDebugGui = true;
        // Event frames are absolute and the second round starts later than the first, so they are
        // counted from the next frame on.
        const std::int64_t start = engine::Time::FrameCount() + 1;
        script->FingerDown(start, 0, {100.0f, 100.0f}).FingerUp(start + 5, 0, {100.0f, 100.0f});
        runner.RunFrames(8);
        // The finger is down from start to start + 4 and the release frame still counts as input,
        // which makes 6 frames when nothing is held back.
        EXPECT_EQ(game->framesWithInput, stop ? 0 : 6);
        // Both objects go at once, because the next round creates new ones in the same engine run.
        engine::DestroyImmediate(game->GetGameObject());
        engine::DestroyImmediate(gui->GetGameObject());
        CustomGUI::needShowDebugGui = false;
    }
}

TEST_F(CustomGUITest, ARingOfNoTapsIsNeverATrigger) {
    MakeGui(false)->clicksCount = 0;
    runner.RunFrames(5);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    EXPECT_FALSE(CustomGUI::needShowDebugSwitch);
    EXPECT_FALSE(gui->IsMultipleTapTriggered());
}

TEST_F(CustomGUITest, TheOverlaysSubscribersDrawOnlyWhileItIsOpen) {
    runner.GetRuntime().SetGuiActive(true);
    MakeGui(false);
    int draws = 0;
    // Declared after draws, so it goes out of scope first and the handler does not outlive the
    // counter it refers to.
    engine::ScopedConnection connection = CustomGUI::OnDebugGUI().Add([&draws] { ++draws; });
    runner.RunFrames(2);
    EXPECT_EQ(draws, 0);
    CustomGUI::needShowDebugGui = true;
    runner.RunFrames(3);
    EXPECT_EQ(draws, 3);
}

TEST_F(CustomGUITest, AReleaseBuildRemovesTheComponentAndSaysNothing) {
    engine::ScopedDevelopmentBuild release(false);
    engine::ScopedLogCapture log;
    // A Ref can still be tested after the component has been destroyed, which a raw pointer
    // cannot.
    engine::Ref<CustomGUI> created = MakeGui(false);
    runner.Step();
    EXPECT_FALSE(created);
    EXPECT_FALSE(CustomGUI::HasFoundInstance());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
