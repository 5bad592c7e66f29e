// A modal dialog of the window's overlay takes the pointer: nothing under it (the UI, the tool's input,
// immediate-GUI buttons) sees a press while it is up, its own buttons still work, and everything works again
// once it is closed.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/Overlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "game/input/InputWrapper.h"

namespace {

using engine::Input;
using engine::Overlay;
using engine::ScriptedInput;
using engine::Vector2;
using Molaris::InputWrapper;

// What the tool would see each frame: the wrapper's touch phase, or "-" for none.
class ToolReader : public engine::Behaviour {
public:
    // Must be set before the first frame runs, because Update dereferences it without a check.
    engine::Ref<InputWrapper> wrapper;
    std::vector<std::string> seen;
    void Update() override {
        // Indexed by the phase's integer value, so the names have to stay in the order of the
        // phase enumeration.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        const std::optional<engine::Touch> touch = wrapper->GetTouch();
        // One entry per Update, with or without a touch, so the length of the list is the number
        // of frames the reader has run.
        seen.push_back(touch ? names[static_cast<int>(touch->phase)] : "-");
    }
    // The phases seen, without the frames of no touch.
    std::vector<std::string> Presses() const {
        std::vector<std::string> out;
        for (const auto& s : seen)
            if (s != "-") out.push_back(s);
        return out;
    }
};

// A debug button drawn from OnGUI, under the overlay.
class DebugButton : public engine::Behaviour {
public:
    int clicks = 0;
    void OnGUI() override {
        if (engine::Gui::Button(engine::Rect(0, 0, 100, 40), "Debug")) ++clicks;
    }
};

// Presses every button it is told to, as a click through the window would.
class ClickingGui : public engine::GuiBackend {
public:
    std::vector<std::string> press;
    // A label stays pressed for as long as it is in the list: a button drawn on every frame is
    // clicked on every frame until the test changes the list.
    bool Button(const engine::Rect&, std::string_view label, int, engine::Color, engine::Color) override {
        return std::find(press.begin(), press.end(), label) != press.end();
    }
    void Label(const engine::Rect&, std::string_view, int, engine::Color) override {}
    void Box(const engine::Rect&, std::string_view, int, engine::Color, engine::Color) override {}
};

class ModalDialogInputTest : public ::testing::Test {
protected:
    ModalDialogInputTest() {
        engine::Screen::SetSize(800, 600);
        script = &Input::UseBackend<ScriptedInput>();  // a desktop: the mouse
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* box =
            engine::CreateUiObject("button", engine::CreateCanvas("Canvas")->GetTransform());
        auto* rect = box->GetComponent<engine::RectTransform>();
        // The button's position below is the same pair of numbers as `at`, the point the tests
        // press. Move one without the other and the clicks miss the button.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({100, 50});
        rect->SetAnchoredPosition({150, 125});
        box->AddComponent<engine::Image>();
        box->AddComponent<engine::Button>()->onClick().Add([this] { ++uiClicks; });

        engine::GameObject* tool = engine::GameObject::Create("Tool");
        reader = tool->AddComponent<ToolReader>();
        reader->wrapper = tool->AddComponent<InputWrapper>();
    }
    ~ModalDialogInputTest() override {
        // The backend set by the immediate-GUI test is a local of that test and is gone by now, so
        // the pointer is dropped before the runner and the other members are destroyed.
        engine::Gui::SetBackend(nullptr);
        engine::Screen::Reset();
    }

    // A click on the UI button, starting on the next frame; returns the frame after its release.
    std::int64_t Click(std::int64_t next) {
        // `next` has to be the coming frame. With 2, the press falls on frame 2 and the release on
        // frame 3, frames 2 to 4 run, and 5 comes back as the first frame not yet run, ready for
        // the next call.
        script->Press(next, at).Release(next + 1, at);
        runner.RunFrames(3);
        return next + 3;
    }
    void ShowDialog() {
        // The callback receives the button's index in the list: 0 for "Yes", 1 for "No".
        Overlay::Get().ShowDialog(
            {"Sign in", "Sign in as Ann?", {"Yes", "No"}, [this](int i) { choice = i; }});
    }

    // As a member it exists before the constructor body creates the scene, and it outlives the
    // destructor body.
    engine::HeadlessRunner runner;
    ScriptedInput* script = nullptr;
    ToolReader* reader = nullptr;
    const Vector2 at{150, 125};
    int uiClicks = 0;
    // Empty until a button is chosen, which keeps "no answer yet" apart from index 0.
    std::optional<int> choice;
};

TEST_F(ModalDialogInputTest, NothingUnderTheDialogSeesAClickAndEverythingDoesAgainOnceItIsClosed) {
    // Uses up frame 1, so the first click is scripted from frame 2.
    runner.Step();
    ShowDialog();
    std::int64_t frame = Click(2);
    EXPECT_EQ(uiClicks, 0) << "the UI button under the dialog";
    EXPECT_TRUE(reader->Presses().empty()) << "the tool's input";
    EXPECT_FALSE(Overlay::Get().Press("Maybe")) << "not one of the dialog's buttons";
    ASSERT_TRUE(Overlay::Get().Press("No")) << "the dialog's own button, by its label";
    // No frame has run since the press: the callback is called from within Press, and the dialog
    // is already gone when it returns.
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(Overlay::Get().CurrentDialog(), nullptr);

    frame = Click(frame);
    EXPECT_EQ(uiClicks, 1);
    // The release comes on the frame right after the press, so no "Stationary" stands between the
    // two phases.
    EXPECT_EQ(reader->Presses(), (std::vector<std::string>{"Began", "Ended"}));

    // The list panel (an achievements screen) is a window over the game as well.
    bool closed = false;
    Overlay::Get().ShowPanel({"Achievements", {"Spotless"}, [&closed] { closed = true; }});
    frame = Click(frame);
    EXPECT_EQ(uiClicks, 1) << "under the panel";
    ASSERT_TRUE(Overlay::Get().Press(Overlay::CloseLabel));
    EXPECT_TRUE(closed);
    Click(frame);
    EXPECT_EQ(uiClicks, 2);
    // Three clicks ran since the dialog closed but only two pairs are recorded: the one under the
    // panel left nothing.
    EXPECT_EQ(reader->Presses(), (std::vector<std::string>{"Began", "Ended", "Began", "Ended"}));
}

TEST_F(ModalDialogInputTest, APressTheDialogInterruptsEndsWithoutAClickOrATapEvenWhenReleasedAfterIt) {
    script->Press(1, at);
    runner.RunFrames(2);
    ASSERT_EQ(reader->Presses(), (std::vector<std::string>{"Began", "Stationary"}));
    ShowDialog();
    // Frame 3 runs with the button still held and the dialog up; this is the frame that interrupts
    // the press.
    runner.Step();
    ASSERT_TRUE(Overlay::Get().Press("Yes"));
    // The dialog closes before frame 4, so the release arrives with nothing on top. It must still
    // stay hidden, because it belongs to the interrupted press.
    script->Release(4, at);
    runner.RunFrames(3);
    EXPECT_EQ(uiClicks, 0);
    EXPECT_EQ(reader->Presses(), (std::vector<std::string>{"Began", "Stationary"}))
        << "no end of a hidden press";

    // Frames 4 to 6 ran above, so 7 is the coming frame.
    Click(7);
    EXPECT_EQ(uiClicks, 1) << "the next press is the UI's again";
}

TEST_F(ModalDialogInputTest, FingersThatTouchedUnderTheDialogStayHiddenUntilLiftedWhileNewOnesWork) {
    script->SetTouchSupported(true);
    script->SetMousePresent(false);
    ShowDialog();
    // Both fingers land on frame 1, when the dialog is already up; finger 0 is over the button and
    // finger 1 is away from it.
    script->FingerDown(1, 0, at).FingerDown(1, 1, {400, 300});
    runner.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nor the mouse button the first finger drives";
    EXPECT_TRUE(reader->Presses().empty());
    ASSERT_TRUE(Overlay::Get().Press("Yes"));

    // Frames 2 and 3 run here. On frame 3 finger 0 lifts and finger 2 lands on the same point, so
    // only the finger's id can tell the hidden touch from the new one.
    script->FingerUp(3, 0, at).FingerDown(3, 2, at).FingerUp(4, 2, at);
    runner.RunFrames(2);
    ASSERT_EQ(Input::TouchCount(), 1) << "finger 1 is still held from under the dialog";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(uiClicks, 0) << "finger 0 lifted over the button after the dialog closed";
    // Frame 4 brings finger 2's release, which completes the click.
    runner.Step();
    EXPECT_EQ(uiClicks, 1) << "finger 2 touched after it closed";

    // Finger 1 lifts on frame 5 and returns on frame 6 under the same id: hiding ends with the
    // lift and does not stick to the id.
    script->FingerUp(5, 1, {400, 300}).FingerDown(6, 1, at);
    runner.RunFrames(2);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "lifted once, the finger is seen again";
}

TEST_F(ModalDialogInputTest, OnlyTheDialogsOwnImmediateButtonsCanBePressedWhileItIsUp) {
    runner.GetRuntime().SetGuiActive(true);
    ClickingGui gui;
    engine::Gui::SetBackend(&gui);
    auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugButton>();
    ShowDialog();
    // Both labels are pressed in the same frame, so the backend would answer true for "Debug" too;
    // the zero count below comes from the dialog being up.
    gui.press = {"Debug", "No"};
    runner.Step();
    EXPECT_EQ(debug->clicks, 0);
    EXPECT_EQ(choice, 1) << "clicked through the GUI, as with the mouse";
    // "Debug" is still in the list and the dialog closed during the previous frame, so this frame
    // counts exactly one click.
    runner.Step();
    EXPECT_EQ(debug->clicks, 1);
}

}  // namespace
