/*
 * Checks when EarlyUpdate runs within a frame and what it may do to the input. Two behaviours
 * write to a shared journal, each entry holding the caller, the frame number and the touch count
 * at that moment, so one comparison covers both order and input. Scripted fingers supply the
 * touches, and the journal is cleared around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// An entry such as game.Update@2:0 means that Update ran in frame 2 and saw no touches.
std::string Seen(const char* who) {
    return std::string(who) + "@" + std::to_string(Time::FrameCount()) + ":" +
           std::to_string(Input::TouchCount());
}

// Reads the touches before anyone's Update, and swallows them while `swallow` is set.
class Overlay : public Behaviour {
public:
    bool swallow = true;
    void Start() override { Journal().push_back(Seen("overlay.Start")); }
    void EarlyUpdate() override {
        Journal().push_back(Seen("overlay.EarlyUpdate"));
        // Drops the touches for the rest of this frame only; the next frame's input arrives as
        // usual.
        if (swallow && Input::TouchCount() > 0) Input::ResetInputAxes();
    }
};

class Game : public Behaviour {
public:
    void Update() override { Journal().push_back(Seen("game.Update")); }
};

class EarlyUpdateTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override { Journal().clear(); }

    HeadlessRunner runner;
    // Members are built in the order they are declared, so the runner exists before the input back
    // end is replaced.
    ScriptedInput& script = Input::UseBackend<ScriptedInput>(true, false);
};

TEST_F(EarlyUpdateTest, SeesTheInputBeforeAnyUpdateAndCanSwallowItForTheRestOfTheFrame) {
    // The game's behaviour is switched on first: the order is the frame's, not the objects'.
    GameObject::Create("game")->AddComponent<Game>();
    auto* overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
    // The frame in which a finger lifts still counts it as a touch, so each of the three frames
    // begins with one.
    script.FingerDown(1, 0, {10, 10}).FingerUp(2, 0, {10, 10}).FingerDown(3, 1, {20, 20});
    runner.Step();
    runner.Step();
    overlay->swallow = false;
    runner.Step();

    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "overlay.Start@1:1", "overlay.EarlyUpdate@1:1", "game.Update@1:0",  // swallowed
                             "overlay.EarlyUpdate@2:1", "game.Update@2:0",                       //
                             "overlay.EarlyUpdate@3:1", "game.Update@3:1",  // let through
                         }));
}

TEST_F(EarlyUpdateTest, FollowsTheLifecycleOfUpdate) {
    auto* overlay = GameObject::Create("overlay")->AddComponent<Overlay>();
    overlay->SetEnabled(false);
    runner.Step();
    EXPECT_TRUE(Journal().empty());  // not started, not called while disabled

    overlay->SetEnabled(true);
    runner.Step();
    overlay->GetGameObject()->SetActive(false);
    runner.Step();
    // Start waits for the first enabled frame, which is frame 2, and the inactive object adds
    // nothing in frame 3.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"overlay.Start@2:0", "overlay.EarlyUpdate@2:0"}));
}

}  // namespace
}  // namespace engine
