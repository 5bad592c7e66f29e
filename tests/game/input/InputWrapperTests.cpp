/*
 * Drives the input wrapper with scripted mouse and finger events, frame by frame, and checks both
 * the touch it reports and the gestures it raises. Start installs the scripted device and builds a
 * scene with a reader and a wrapper, so it has to come before the script is filled. Frames then
 * moves a fake clock and steps the runner, while the reader records each frame's touch as text and
 * the fixture collects the gestures. Script frames count from 1, the first step after Start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/input/InputWrapper.h"

namespace {

using engine::Input;
using engine::ScriptedInput;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;
using Molaris::Gesture;
using Molaris::GestureType;
using Molaris::InputWrapper;

// "Phase@x,y/dx,dy" or "-" for no touch.
std::string Describe(const std::optional<Touch>& touch) {
    if (!touch) return "-";
    // Indexed by the number of the phase, so the order must match that of TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    // Drops the fraction, which keeps the expected texts short; the scripts here use whole
    // coordinates.
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return std::string(
               touch->fingerId == InputWrapper::MouseTouchId ? "m:" : std::to_string(touch->fingerId) + ":") +
           names[static_cast<int>(touch->phase)] + '@' + n(touch->position.x) + ',' + n(touch->position.y) +
           '/' + n(touch->deltaPosition.x) + ',' + n(touch->deltaPosition.y);
}

// Reads the wrapper's touch twice per frame, as the tool rig and the wrapper itself both do.
class TouchReader : public engine::Behaviour {
public:
    engine::Ref<InputWrapper> wrapper;
    std::vector<std::string> first;
    std::vector<std::string> second;

    void Update() override {
        first.push_back(Describe(wrapper->GetTouch()));
        second.push_back(Describe(wrapper->GetTouch()));
    }
};

// The clock and the gesture event belong to the InputWrapper class, not to one object, and both
// callbacks set here capture the fixture. TearDown has to take them away again, or they would be
// called after the fixture is gone.
class InputWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputWrapper::SetClock([this] { return clock; });
        subscription = InputWrapper::Gesture().Add([this](const Gesture& g) { gestures.push_back(g); });
    }
    void TearDown() override {
        subscription.Disconnect();
        InputWrapper::SetClock(nullptr);
    }

    // A scene with the wrapper and a reader that runs before it each frame.
    void Start(bool touchScreen, bool mouse) {
        // Only a pointer to the installed device is kept; it is null until Start has run.
        script = &Input::UseBackend<ScriptedInput>(touchScreen, mouse);
        engine::SceneManager::RegisterScene("InputWrapperScene", [this](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Input");
            // Added before the wrapper so that its Update comes first and each frame's touch is
            // already read when the wrapper looks at it itself.
            reader = object->AddComponent<TouchReader>();
            wrapper = object->AddComponent<InputWrapper>();
            // Can only be set now, once both components exist.
            reader->wrapper = wrapper;
        });
        runner.Start("InputWrapperScene");
    }

    // Steps frames, advancing the fake wall clock by 100 ms per frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Moved before the step, so frame n sees the start time plus n times 100 ms. A press
            // in frame 1 and a release in frame 5 are therefore 400 ms apart.
            clock = clock.AddMilliseconds(100);
            runner.Step();
        }
    }

    engine::HeadlessRunner runner;
    ScriptedInput* script = nullptr;
    engine::Ref<InputWrapper> wrapper;
    engine::Ref<TouchReader> reader;
    engine::DateTime clock = engine::DateTime(2024, 3, 1, 12, 0, 0);
    std::vector<Gesture> gestures;
    engine::ScopedConnection subscription;
};

TEST_F(InputWrapperTest, APressAndReleaseInTwoFramesIsATapWithNoDelta) {
    Start(false, true);
    script->MouseDown(1, 0, {100, 50}).MouseUp(2, 0, {100, 50});
    Frames(3);
    EXPECT_EQ(reader->first, (std::vector<std::string>{"m:Began@100,50/0,0", "m:Ended@100,50/0,0", "-"}));
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0].Type(), GestureType::Tap);
    EXPECT_EQ(gestures[0].Delta(), Vector2(0, 0));
    // Pressed in frame 1 and released in frame 2: one frame of 100 ms.
    EXPECT_EQ(gestures[0].InputTime(), engine::TimeSpan::FromMilliseconds(100));
}

TEST_F(InputWrapperTest, AMouseHeldStillIsStationaryAndItsReleaseIsATap) {
    Start(false, true);
    script->MouseDown(1, 0, {10, 10}).MouseUp(5, 0, {10, 10});
    Frames(5);
    EXPECT_EQ(reader->first, (std::vector<std::string>{"m:Began@10,10/0,0", "m:Stationary@10,10/0,0",
                                                       "m:Stationary@10,10/0,0", "m:Stationary@10,10/0,0",
                                                       "m:Ended@10,10/0,0"}));
    ASSERT_EQ(gestures.size(), 1u);
    // Holding for 400 ms does not change the kind of gesture; without movement it stays a tap.
    EXPECT_EQ(gestures[0].Type(), GestureType::Tap);
    EXPECT_EQ(gestures[0].InputTime(), engine::TimeSpan::FromMilliseconds(400));
}

TEST_F(InputWrapperTest, AnyMovementWhileHeldMakesASwipeWithTheStraightLineDelta) {
    Start(false, true);
    // The path wanders on purpose. The gesture's delta is the end minus the start, (30, 34) - (10,
    // 10) = (20, 24), whatever lies between. The touch's own delta is taken from the frame before,
    // so the release still shows 5,4 from (25, 30).
    script->MouseDown(1, 0, {10, 10})
        .MouseMove(2, {11, 10})
        .MouseMove(3, {40, -20})
        .MouseMove(4, {25, 30})
        .MouseUp(5, 0, {30, 34});
    Frames(6);
    EXPECT_EQ(reader->first,
              (std::vector<std::string>{"m:Began@10,10/0,0", "m:Moved@11,10/1,0", "m:Moved@40,-20/29,-30",
                                        "m:Moved@25,30/-15,50", "m:Ended@30,34/5,4", "-"}));
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0].Type(), GestureType::Swipe);
    EXPECT_EQ(gestures[0].Delta(), Vector2(20, 24));
}

TEST_F(InputWrapperTest, TwoReadsInOneFrameGiveTheSameTouch) {
    Start(false, true);
    script->MouseDown(1, 0, {10, 10}).MouseMove(2, {20, 10}).MouseMove(4, {20, 15}).MouseUp(5, 0, {20, 15});
    Frames(6);
    // A movement worked out again on the second read would already be used up and come out as 0,0.
    // Both reads of frame 2 have to show 10,0.
    EXPECT_EQ(reader->first, reader->second);
    EXPECT_EQ(reader->first[1], "m:Moved@20,10/10,0");
    // The script has nothing for frame 3, so the held button is reported as resting where it was.
    EXPECT_EQ(reader->first[2], "m:Stationary@20,10/0,0");
}

TEST_F(InputWrapperTest, OnATouchScreenTheFirstFingerIsReturnedUnchangedAndTheMouseIgnored) {
    Start(true, true);
    // Finger id 3 shows that the number is passed on as it is. The mouse press at (300, 300) falls
    // in the middle of the touch and must show up neither in the touches nor in the gesture.
    script->FingerDown(1, 3, {5, 6})
        .FingerMove(2, 3, {9, 6})
        .MouseDown(2, 0, {300, 300})
        .FingerUp(3, 3, {9, 6});
    Frames(3);
    EXPECT_EQ(reader->first,
              (std::vector<std::string>{"3:Began@5,6/0,0", "3:Moved@9,6/4,0", "3:Ended@9,6/0,0"}));
    ASSERT_EQ(gestures.size(), 1u);
    // The release itself has no movement; the move in frame 2 is what makes this a swipe, with 9 -
    // 5 = 4 as its delta.
    EXPECT_EQ(gestures[0].Type(), GestureType::Swipe);
    EXPECT_EQ(gestures[0].Delta(), Vector2(4, 0));
}

TEST_F(InputWrapperTest, ARestingFingerDoesNotMakeASwipe) {
    Start(true, false);
    // The finger is down through frames 2 and 3 without an event, which must not count as
    // movement.
    script->FingerDown(1, 0, {5, 6}).FingerUp(4, 0, {5, 6});
    Frames(4);
    EXPECT_EQ(reader->first[1], "0:Stationary@5,6/0,0");
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0].Type(), GestureType::Tap);
}

TEST_F(InputWrapperTest, ACancelledGestureEndsWithoutAGestureAndTheNextOneCountsAgain) {
    Start(false, true);
    script->MouseDown(1, 0, {10, 10}).MouseMove(2, {30, 10}).MouseUp(4, 0, {30, 10});
    script->MouseDown(6, 0, {50, 50}).MouseUp(7, 0, {50, 50});
    Frames(2);
    // Comes after frame 2, when the mouse has already moved and a swipe is under way. Its release
    // in frame 4 must raise nothing, while the press in frame 6 starts afresh and gives the one
    // tap. Without the cancel there would be two gestures.
    wrapper->CancelGesture();
    Frames(5);
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0].Type(), GestureType::Tap);
    EXPECT_EQ(gestures[0].Delta(), Vector2(0, 0));
}

TEST_F(InputWrapperTest, ANewBeginningDropsTheTouchInProgress) {
    Start(true, false);
    // Finger 0 goes down and moves; a cancel of it and a new press begins a fresh gesture from the new start.
    script->FingerDown(1, 0, {0, 0}).FingerMove(2, 0, {50, 0}).FingerCancel(3, 0);
    script->FingerDown(4, 0, {100, 100}).FingerUp(5, 0, {100, 100});
    Frames(5);
    // The cancel in frame 3 raises no gesture. If the old start at (0, 0) or the earlier movement
    // were carried over, the second press would end as a swipe of (100, 100) instead of a tap.
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0].Type(), GestureType::Tap);
    EXPECT_EQ(gestures[0].Delta(), Vector2(0, 0));
}

TEST_F(InputWrapperTest, ACopyMadeDuringATouchStartsIdleAndFinishesNoGestureOfItsOwn) {
    Start(false, true);
    script->MouseDown(1, 0, {10, 10}).MouseMove(2, {30, 10}).MouseUp(4, 0, {40, 10});
    Frames(2);
    // Copied while the button is down and the original is in the middle of a swipe. Had the copy
    // taken over the touch in progress, the release in frame 4 would raise a second gesture.
    InputWrapper* copy = engine::Instantiate(*wrapper.Get());
    ASSERT_NE(copy, wrapper.Get());
    Frames(3);
    ASSERT_EQ(gestures.size(), 1u);  // the original's swipe only
    EXPECT_EQ(gestures[0].Type(), GestureType::Swipe);
    // From the press at 10 to the release at 40, so the copy has not disturbed the original's
    // start either.
    EXPECT_EQ(gestures[0].Delta(), Vector2(30, 0));
}

TEST_F(InputWrapperTest, NoDeviceGivesNoTouch) {
    // With neither a touch screen nor a mouse present, the scripted press must not get through,
    // even though the script holds one.
    Start(false, false);
    script->MouseDown(1, 0, {10, 10});
    Frames(2);
    EXPECT_EQ(reader->first, (std::vector<std::string>{"-", "-"}));
    EXPECT_TRUE(gestures.empty());
}

}  // namespace
