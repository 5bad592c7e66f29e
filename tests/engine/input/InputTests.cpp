/*
 * Feeds scripted touch and mouse events into the engine and checks what Input reports after each
 * frame. Events carry the frame they are due on and wait in the backend until runner.Step()
 * reaches that frame, the first Step being frame 1. The tests then read Input's static getters and
 * flatten the answers into short strings, so a whole sequence of frames compares as one vector.
 * The fixture's runner and script are the shared state. Two tests at the end use plain TEST: one
 * reads Input without a runner, the other covers the static Screen settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// "phase@x,y/dx,dy" per touch, so whole frames compare in one line.
std::string Describe(std::span<const Touch> touches) {
    // Indexed by the numeric value of the phase, so the order here has to match the order of the
    // TouchPhase enumerators.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const Touch& t : touches) {
        // The separator goes in front of later touches, so an empty span gives "", which the tests
        // read as a frame without touches.
        if (!out.empty()) out += ' ';
        // The cast cuts the fraction off, so 12.9 would print as 12. The scripts therefore use
        // whole coordinates.
        auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
        out += std::to_string(t.fingerId) + ':' + names[static_cast<int>(t.phase)] + '@' + n(t.position.x) +
               ',' + n(t.position.y) + '/' + n(t.deltaPosition.x) + ',' + n(t.deltaPosition.y);
    }
    return out;
}

// Joins the three button queries into one word list. A press frame gives "down held", a later
// frame "held", and the release frame "up".
std::string Buttons(int button = 0) {
    std::string out;
    if (Input::GetMouseButtonDown(button)) out += "down ";
    if (Input::GetMouseButton(button)) out += "held ";
    if (Input::GetMouseButtonUp(button)) out += "up ";
    // Drops the trailing space. A button with nothing to report shows as "-", so idle frames stay
    // visible in the expected lists.
    return out.empty() ? "-" : out.substr(0, out.size() - 1);
}

class InputTest : public ::testing::Test {
protected:
    // Steps `frames` frames, recording the touches after each.
    std::vector<std::string> Run(int frames) {
        // Entry i holds the state after step i + 1. To see a finished touch disappear, a test has
        // to run one frame beyond its last event.
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            runner.Step();
            out.push_back(Describe(Input::Touches()));
        }
        return out;
    }

    // Members initialise in declaration order, so the runner exists before the next member
    // installs its backend. Keep the two in this order. The script member is a reference, so the
    // fixture does not own the backend.
    HeadlessRunner runner;
    ScriptedInput& script = Input::UseBackend<ScriptedInput>(true, false);
};

TEST_F(InputTest, OneFingerGoesThroughThePhasesItsFramesImply) {
    script.FingerDown(1, 0, {10, 10})
        .FingerMove(2, 0, {12, 10})
        .FingerMove(2, 0, {15, 10})  // two moves in a frame: one movement from the previous frame
        .FingerMove(4, 0, {15, 20})
        .FingerMove(5, 0, {15, 20})  // a move to where it already is does not move
        .FingerUp(6, 0, {20, 20});
    // Frame 3 has no event and reads Stationary. The release carries its own position, so the last
    // delta is 20 - 15 = 5. An ended touch stays listed for one frame, which leaves frame 7 empty.
    EXPECT_EQ(Run(7), (std::vector<std::string>{"0:Began@10,10/0,0", "0:Moved@15,10/5,0",
                                                "0:Stationary@15,10/0,0", "0:Moved@15,20/0,10",
                                                "0:Stationary@15,20/0,0", "0:Ended@20,20/5,0", ""}));
    // Nothing may be left queued once the last scripted frame has run.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(InputTest, FingersKeepTheirOrderAndPhasesIndependently) {
    // The higher id goes down first: touches are listed in the order they began, not sorted by
    // finger id.
    script.FingerDown(1, 7, {0, 0})
        .FingerDown(2, 3, {50, 50})
        .FingerMove(3, 7, {1, 0})
        .FingerCancel(4, 7)
        .FingerUp(5, 3, {50, 40});
    // A cancel has no position, so finger 7 keeps 1,0 with a zero delta. Finger 3 is released at y
    // 40 after resting at 50, which gives -10, and moves up to first place once finger 7 is gone.
    EXPECT_EQ(Run(6), (std::vector<std::string>{"7:Began@0,0/0,0", "7:Stationary@0,0/0,0 3:Began@50,50/0,0",
                                                "7:Moved@1,0/1,0 3:Stationary@50,50/0,0",
                                                "7:Canceled@1,0/0,0 3:Stationary@50,50/0,0",
                                                "3:Ended@50,40/0,-10", ""}));
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no touches, index 0 is already out of range and throws instead of returning an empty
    // touch.
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowBothPhases) {
    // Everything arrives before frame 1; the release and what follows wait a frame each time they would
    // otherwise hide a phase.
    script.FingerDown(1, 0, {5, 5}).FingerUp(1, 0, {6, 5}).FingerDown(1, 0, {9, 9}).FingerUp(1, 0, {9, 9});
    // Four events due on frame 1 take four frames, one phase change at a time. The first release
    // moves 6 - 5 = 1. The second press starts with a zero delta, because it is a new touch and
    // not a movement from 6,5.
    EXPECT_EQ(Run(5), (std::vector<std::string>{"0:Began@5,5/0,0", "0:Ended@6,5/1,0", "0:Began@9,9/0,0",
                                                "0:Ended@9,9/0,0", ""}));
}

TEST_F(InputTest, FingerDownAgainWithoutUpCancelsTheOldTouch) {
    script.FingerDown(1, 0, {1, 1}).FingerDown(2, 0, {8, 8});
    // The old touch is cancelled where it last was, at 1,1. The new press at 8,8 has to wait a
    // frame, since both share finger id 0, so the event from frame 2 shows up on frame 3.
    EXPECT_EQ(Run(3), (std::vector<std::string>{"0:Began@1,1/0,0", "0:Canceled@1,1/0,0", "0:Began@8,8/0,0"}));
}

TEST_F(InputTest, MouseButtonsWentDownHeldWentUp) {
    // Turns the device into one with a mouse and no touch, so the events below reach the buttons
    // directly.
    script.SetTouchSupported(false);
    script.SetMousePresent(true);
    script.MouseDown(1, 0, {3, 4})
        .MouseMove(2, {6, 8})
        .MouseDown(2, 1, {6, 8})
        .MouseUp(3, 0, {7, 9})
        .MouseUp(3, 1, {7, 9})
        .MouseDown(5, 0, {1, 1})
        .MouseUp(5, 0, {2, 2});  // same frame: the release waits for frame 6
    std::vector<std::string> left, right, positions;
    for (int i = 0; i < 7; ++i) {
        runner.Step();
        left.push_back(Buttons(0));
        right.push_back(Buttons(1));
        positions.push_back(std::to_string(static_cast<int>(Input::MousePosition().x)) + ',' +
                            std::to_string(static_cast<int>(Input::MousePosition().y)));
    }
    // The press frame counts as both down and held, while the release frame reports up without
    // held.
    EXPECT_EQ(left, (std::vector<std::string>{"down held", "held", "up", "-", "down held", "up", "-"}));
    EXPECT_EQ(right, (std::vector<std::string>{"-", "down held", "up", "-", "-", "-", "-"}));
    // Presses and releases move the pointer too. The delayed release brings its position with it,
    // so 2,2 appears on frame 6 and not on frame 5.
    EXPECT_EQ(positions, (std::vector<std::string>{"3,4", "6,8", "7,9", "7,9", "1,1", "2,2", "2,2"}));
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_FALSE(Input::TouchSupported());
    // A button without events and a negative index both read as false instead of throwing.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, FirstFingerDrivesTheLeftButtonUnlessSimulationIsOff) {
    // The first finger is the one that lands first, here id 4; its id does not have to be 0.
    script.FingerDown(1, 4, {10, 20})
        .FingerDown(2, 5, {99, 99})
        .FingerMove(2, 4, {12, 20})
        .FingerUp(3, 4, {13, 21});
    script.FingerUp(4, 5, {99, 99});
    std::vector<std::string> states;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        runner.Step();
        states.push_back(Buttons(0));
        xs.push_back(Input::MousePosition().x);
    }
    // The second finger neither presses nor moves the pointer.
    EXPECT_EQ(states, (std::vector<std::string>{"down held", "held", "up", "-", "-"}));
    // After the first finger lifts, the pointer stays at its release position, x = 13, even though
    // finger 5 is still down at 99.
    EXPECT_EQ(xs, (std::vector<float>{10, 12, 13, 13, 13}));

    Input::SetSimulateMouseWithTouches(false);
    // Five frames have run, so this finger lands on the first Step below and is still down after
    // the second. It counts as a touch, but the left button stays idle.
    script.FingerDown(6, 0, {1, 1});
    runner.Step();
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Buttons(0), "-");
}

// Resets the input in its Update; the reader looks at what is left in LateUpdate.
class Resetter : public Behaviour {
public:
    void Update() override { Input::ResetInputAxes(); }
};
class Reader : public Behaviour {
public:
    // One entry per frame, as touches, a bar, then buttons. "|-" is a frame in which nothing was
    // visible.
    std::vector<std::string> seen;
    void LateUpdate() override { seen.push_back(Describe(Input::Touches()) + "|" + Buttons(0)); }
};

TEST_F(InputTest, UpdateSeesTheFrameAndResetHidesItForTheRestOfTheFrame) {
    SceneManager::RegisterScene("InputScene",
                                [](Scene&) { GameObject::Create("reader")->AddComponent<Reader>(); });
    runner.Start("InputScene");
    auto* reader = GameObject::Find("reader")->GetComponent<Reader>();
    script.FingerDown(1, 0, {1, 1}).FingerMove(2, 0, {4, 1}).FingerMove(3, 0, {6, 1}).FingerUp(4, 0, {6, 1});
    runner.Step();
    auto* resetter = GameObject::Create("resetter")->AddComponent<Resetter>();  // starts on frame 2
    // Frames 2 and 3: the reset in Update runs before the reader's LateUpdate, so both entries
    // come out empty.
    runner.RunFrames(2);
    resetter->SetEnabled(false);
    runner.RunFrames(2);
    // The reset hides input without forgetting it. The hidden moves still took the finger to 6,1,
    // so the release on frame 4 has a zero delta and the button still reports up. The five entries
    // match the five frames stepped.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"0:Began@1,1/0,0|down held", "|-", "|-",
                                                      "0:Ended@6,1/0,0|up", "|-"}));
}

TEST_F(InputTest, EventsPushedBetweenFramesApplyAtTheNextInputStage) {
    Input::Module().Push(InputEvent::FingerDown(2, {30, 40}));
    // A pushed event waits in the module; the getters do not change until the next Step handles
    // it.
    EXPECT_EQ(Input::TouchCount(), 0);
    runner.Step();
    // Stops the test here if the touch is absent, because GetTouch(0) would throw below.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Module().Push(InputEvent::FingerMove(2, {33, 44}));
    runner.Step();
    EXPECT_EQ(Describe(Input::Touches()), "2:Moved@33,44/3,4");
    // The touch changed on two successive frames, so its deltaTime is exactly one default frame.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, HeadlessRunner::kDefaultFrame);
}

TEST_F(InputTest, DragPressesMovesEvenlyAndReleases) {
    // Press on frame 1, three equal moves of (30,60) / 3 = (10,20) on frames 2 to 4, then the
    // release on frame 5 at the end point, with no movement left.
    script.Drag(1, {0, 0}, {30, 60}, 3);
    EXPECT_EQ(Run(6),
              (std::vector<std::string>{"0:Began@0,0/0,0", "0:Moved@10,20/10,20", "0:Moved@20,40/10,20",
                                        "0:Moved@30,60/10,20", "0:Ended@30,60/0,0", ""}));
    // On a desktop the same script drives the left button.
    script.SetTouchSupported(false);
    // Six frames have run, so frame 7 is the next Step.
    script.Drag(7, {5, 5}, {6, 5}, 1);
    runner.Step();
    EXPECT_EQ(Buttons(0), "down held");
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PastEventsGoOutAtTheNextFrame) {
    runner.RunFrames(3);
    // Frame 1 has already passed. A late event is not dropped but delivered on the next Step.
    script.FingerDown(1, 0, {2, 2});
    runner.Step();
    EXPECT_EQ(Describe(Input::Touches()), "0:Began@2,2/0,0");
}

// Uses no fixture, so no runner is alive. The getters fall back to zero or false and the reset
// does nothing, while asking for the module itself throws.
TEST(InputWithoutEngineTest, ReadsAsNoInput) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::TouchSupported());
    EXPECT_FALSE(Input::MousePresent());
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().x, 0.0f);
    Input::ResetInputAxes();
    EXPECT_THROW(Input::Module(), InvalidOperationException);
}

TEST(ScreenTest, SizeAndDpiAreSettable) {
    Screen::SetSize(1080, 2340);
    Screen::SetDpi(440);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::Dpi(), 440.0f);
    EXPECT_THROW(Screen::SetSize(-1, 5), ArgumentOutOfRangeException);
    // The rejected size must leave the earlier one in place.
    EXPECT_EQ(Screen::Width(), 1080);
    // The screen values are static and outlive the test, so without the reset later tests would
    // see 1080 by 2340.
    Screen::Reset();
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
}

}  // namespace
}  // namespace engine
