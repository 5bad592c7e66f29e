/*
 * Exercises the UI controls both through direct calls and through simulated pointer input, and
 * checks state, visuals and the events they report. The pattern throughout is to collect reports
 * in a list, act, and compare, so that both missing and surplus notifications fail. The shared
 * rules are that setting the current value reports nothing, that the WithoutNotify setters change
 * state silently, and that a control which is not interactable ignores taps. Slider and button
 * cases run from tables, the others as step-by-step scripts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Controls : public UiTest {
protected:
    // Creates a bare object under the fixture's root and adds the control. It sets no position or
    // image, so it suits tests that call the control directly; those that tap build an ImageBox
    // instead.
    template <class T>
    T* Control(const std::string& name) {
        return CreateUiObject(name, Root())->AddComponent<T>();
    }
};

// ---- slider ----

struct SliderStep {
    const char* what;
    std::function<void(Slider&)> act;
    float value;                  // the value afterwards
    // Empty means that the step must not notify at all.
    std::vector<float> reported;  // what onValueChanged got from this step
};

// The steps share one slider and run in order, each starting from the value and range the previous
// one left. Inserting or moving a step changes what the later ones should expect.
TEST_F(Controls, SliderClampsAndReportsOnlyRealChanges) {
    auto* slider = Control<Slider>("slider");
    std::vector<float> reported;
    slider->onValueChanged().Add([&reported](float v) { reported.push_back(v); });

    // Worked through: silently set to 0.8, the value falls to 0.6 with the maximum, and growing
    // the range to 10 leaves it there. Whole numbers then round 0.6 to 1, 1.3 rounds to the same 1
    // and reports nothing, and 3.6 rounds to 4. Half of the range 0 to 10 is 5, and a minimum of 6
    // pushes it to 6.
    const SliderStep steps[] = {
        {"above the range", [](Slider& s) { s.SetValue(1.5f); }, 1.0f, {1.0f}},
        {"the same again, clamped", [](Slider& s) { s.SetValue(7.0f); }, 1.0f, {}},
        {"below the range", [](Slider& s) { s.SetValue(-3.0f); }, 0.0f, {0.0f}},
        {"inside", [](Slider& s) { s.SetValue(0.25f); }, 0.25f, {0.25f}},
        {"the same value", [](Slider& s) { s.SetValue(0.25f); }, 0.25f, {}},
        {"without notify", [](Slider& s) { s.SetValueWithoutNotify(0.8f); }, 0.8f, {}},
        {"range shrinks under the value", [](Slider& s) { s.SetMaxValue(0.6f); }, 0.6f, {0.6f}},
        {"range grows: value stays", [](Slider& s) { s.SetMaxValue(10.0f); }, 0.6f, {}},
        {"whole numbers round", [](Slider& s) { s.SetWholeNumbers(true); }, 1.0f, {1.0f}},
        {"rounds to the same", [](Slider& s) { s.SetValue(1.3f); }, 1.0f, {}},
        {"rounds up", [](Slider& s) { s.SetValue(3.6f); }, 4.0f, {4.0f}},
        {"normalised", [](Slider& s) { s.SetNormalizedValue(0.5f); }, 5.0f, {5.0f}},
        {"minimum above the value", [](Slider& s) { s.SetMinValue(6.0f); }, 6.0f, {6.0f}},
    };
    for (const SliderStep& step : steps) {
        SCOPED_TRACE(step.what);
        // Reports are cleared per step, so each row lists only its own notifications.
        reported.clear();
        step.act(*slider);
        EXPECT_FLOAT_EQ(slider->Value(), step.value);
        EXPECT_EQ(reported, step.reported);
    }
    // The value 6 now sits at the bottom of the range 6 to 10.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
}

TEST_F(Controls, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    RectTransform* track = ImageBox("slider", {100, 100}, {200, 20});
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    RectTransform* fill = Box("fill", {0, 0}, {0, 0}, track->GetTransform());
    RectTransform* handle = Box("handle", {0, 0}, {10, 20}, track->GetTransform());
    // The slider places fill and handle through their anchors, as fractions of the track, so the
    // checks read anchors and not positions.
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    std::vector<float> reported;
    slider->onValueChanged().Add([&reported](float v) { reported.push_back(v); });

    // The track spans x 100 to 300, so x 250 gives 150 / 200 = 0.75.
    events->ProcessPointer(0, {250, 110}, true);  // three quarters along
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.75f);
    // A slider drags at once, without waiting for the drag threshold, and clamps beyond its ends.
    events->ProcessPointer(0, {246, 110}, true);
    // A move of only 4 pixels already counts: (246 - 100) / 200 = 0.73.
    EXPECT_FLOAT_EQ(slider->Value(), 0.73f);
    // Far below x 100 and off the track in y, the drag still reaches the slider and clamps to 0.
    // The release at the same point adds no second report.
    events->ProcessPointer(0, {20, 300}, true);
    events->ProcessPointer(0, {20, 300}, false);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_THAT(reported, ElementsAre(0.75f, 0.73f, 0.0f));

    slider->SetInteractable(false);
    // The same spot gave 0.75 earlier; now the value must stay at 0.
    Tap({250, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

// ---- dropdown ----

TEST_F(Controls, DropdownAfterItsOptionsAreReplaced) {
    auto* dropdown = Control<Dropdown>("dropdown");
    auto* caption = dropdown->GetGameObject()->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    std::vector<int> reported;
    dropdown->onValueChanged().Add([&reported](int v) { reported.push_back(v); });

    // With an empty list there is no valid index, so the call must neither change anything nor
    // report.
    dropdown->SetValue(1);
    EXPECT_THAT(reported, IsEmpty()) << "no options, nothing to choose";
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    dropdown->SetValue(2);
    EXPECT_EQ(caption->GetText(), "c");

    // The value was 2, which the new two-entry list does not have. Clearing takes it back to 0
    // silently, and the caption follows once new options arrive.
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"x", "y"});
    EXPECT_EQ(dropdown->Value(), 0) << "replaced options stand on the first entry";
    EXPECT_EQ(caption->GetText(), "x");
    EXPECT_THAT(reported, ElementsAre(2)) << "clearing reports nothing";

    dropdown->SetValue(0);
    EXPECT_THAT(reported, ElementsAre(2));
    // The listener gets the clamped index 1, not the requested 9.
    dropdown->SetValue(9);  // clamped to the last entry
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->GetText(), "y");
    // Already on entry 1, so nothing is reported; the silent setter after it still updates the
    // caption.
    dropdown->SetValue(1);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->GetText(), "x");
    EXPECT_THAT(reported, ElementsAre(2, 1));
}

TEST_F(Controls, DropdownOpensOnClickAndPicksAnEntry) {
    RectTransform* box = ImageBox("dropdown", {0, 0}, {100, 30});
    auto* dropdown = box->GetGameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"a", "b"});
    std::vector<int> reported;
    dropdown->onValueChanged().Add([&reported](int v) { reported.push_back(v); });

    Tap({50, 15});
    EXPECT_TRUE(dropdown->IsExpanded());
    // Picking an entry does two things: it reports the new index and closes the list.
    dropdown->SelectOption(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_THAT(reported, ElementsAre(1));

    dropdown->SetInteractable(false);
    Tap({50, 15});
    EXPECT_FALSE(dropdown->IsExpanded());
}

// ---- toggles ----

class ToggleGroups : public Controls {
protected:
    // Places three toggles, 50 wide, at x 0, 100 and 200, so a tap at x 25 hits the first and one
    // at x 125 the second. Each listener logs its index with the new state, which makes the order
    // of notifications across the group visible.
    void Build(bool allowSwitchOff) {
        group = Control<ToggleGroup>("group");
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            RectTransform* box = ImageBox("t" + std::to_string(i), {i * 100.0f, 0}, {50, 50});
            Toggle* t = box->GetGameObject()->AddComponent<Toggle>();
            t->SetGroup(group);
            // The index is captured by value because the loop variable is gone by the time the
            // listener runs.
            t->onValueChanged().Add(
                [this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            toggles.push_back(t);
        }
    }
    // Reads the states in creation order, so position i in the result is toggle i.
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (const Toggle* t : toggles) out.push_back(t->IsOn());
        return out;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleGroups, OneToggleOnAtATime) {
    Build(false);
    runner.Step();  // the group's first frame switches its first toggle on
    EXPECT_THAT(States(), ElementsAre(true, false, false));
    // Drops anything logged while the group set itself up.
    log.clear();

    toggles[2]->SetIsOn(true);
    EXPECT_THAT(States(), ElementsAre(false, false, true));
    // The old toggle reports off before the new one reports on.
    EXPECT_THAT(log, ElementsAre("0:off", "2:on"));

    log.clear();
    // The refused change is silent too: the log checked after the tap holds only the tap's two
    // entries.
    toggles[2]->SetIsOn(false);
    EXPECT_THAT(States(), ElementsAre(false, false, true)) << "the last one on stays on";
    Tap({25, 25});  // a click on the first
    EXPECT_THAT(States(), ElementsAre(true, false, false));
    EXPECT_THAT(log, ElementsAre("2:off", "0:on"));

    log.clear();
    // Exclusivity still holds without notification: toggle 2 goes off, and neither change is
    // logged.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_THAT(States(), ElementsAre(false, true, false));
    EXPECT_THAT(log, IsEmpty());

    // A toggle outside the group is independent; one that leaves the group keeps its state.
    toggles[1]->SetGroup(nullptr);
    toggles[2]->SetIsOn(true);
    // Toggle 2 is the one on inside the group, while toggle 1 stays on outside it.
    EXPECT_THAT(States(), ElementsAre(false, true, true));
}

TEST_F(ToggleGroups, SwitchingOffAllowedWhenTheGroupSaysSo) {
    Build(true);
    // Runs the frame in which a group that forbids switching off would turn its first toggle on.
    runner.Step();
    EXPECT_THAT(States(), ElementsAre(false, false, false)) << "nothing forced on";
    toggles[1]->SetIsOn(true);
    // The second toggle is already on, so this tap switches it off.
    Tap({125, 25});
    EXPECT_THAT(States(), ElementsAre(false, false, false));
    EXPECT_THAT(log, ElementsAre("1:on", "1:off"));

    group->SetAllowSwitchOff(false);
    toggles[0]->SetIsOn(true);
    // Clearing the whole group works even when switching off is disallowed; that rule stops a
    // single member from going off by SetIsOn(false), as the test above shows.
    group->SetAllTogglesOff();
    EXPECT_THAT(States(), ElementsAre(false, false, false));
}

TEST_F(ToggleGroups, CopiesOfAGroupedToggleJoinTheGroupAsTheyComeOn) {
    group = Control<ToggleGroup>("group");
    RectTransform* templateBox = ImageBox("template", {0, 0}, {10, 10}, group->GetTransform());
    auto* original = templateBox->GetGameObject()->AddComponent<Toggle>();
    original->SetGroup(group);
    templateBox->GetGameObject()->SetActive(false);  // a template, as a view keeps it

    for (int i = 0; i < 3; ++i) {
        Toggle* copy = Instantiate(*original, group->GetTransform());
        // The copy is activated before its state is set, because only an active toggle is a member
        // and the group can only keep one on among its members.
        copy->GetGameObject()->SetActive(true);
        copy->SetIsOn(i == 1);
        toggles.push_back(copy);
    }
    EXPECT_EQ(group->Toggles().size(), 3u) << "the inactive template is not a member";
    EXPECT_THAT(States(), ElementsAre(false, true, false));
    toggles[2]->SetIsOn(true);
    EXPECT_THAT(States(), ElementsAre(false, false, true));
    // The toggle is on as it leaves and keeps that state, so turning on the first one does not
    // switch it off.
    toggles[2]->GetGameObject()->SetActive(false);  // an inactive toggle leaves the group
    toggles[0]->SetIsOn(true);
    EXPECT_THAT(States(), ElementsAre(true, false, true));
}

// ---- colour picker ----

TEST_F(Controls, ColorPickerReportsOnlyADifferentColour) {
    auto* picker = Control<ColorPicker>("picker");
    std::vector<Color> reported;
    picker->onColorChanged().Add([&reported](Color c) { reported.push_back(c); });

    // A new picker starts out white.
    picker->SetColor(Color::White());  // its colour already
    EXPECT_THAT(reported, IsEmpty());
    // Three calls, one report: the second colour equals the first, and its alpha is 1 already.
    picker->SetColor({1, 0, 0, 1});
    picker->SetColor({1, 0, 0, 1});
    picker->SetAlpha(1.0f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], Color(1, 0, 0, 1));

    picker->SetAlpha(0.5f);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], Color(1, 0, 0, 0.5f)) << "alpha changes, red green blue stay";

    picker->SetColorWithoutNotify({0, 1, 0, 1});
    // The silent setter does change the colour; only the report count stays where it was.
    EXPECT_EQ(picker->Color(), Color(0, 1, 0, 1));
    EXPECT_EQ(reported.size(), 2u);
}

// ---- button ----

struct ButtonCase {
    const char* what;
    // Runs after the button and its listener exist and before the tap, so it can change the
    // button, its object or the enclosing panel.
    std::function<void(Button&, GameObject& panel)> setUp;
    bool tapClicks;    // a tap on the button
    // Kept apart from tapClicks because a tap must first hit the button through the raycast, while
    // Press skips that. A group that does not block raycasts therefore stops the tap but not
    // Press.
    bool pressClicks;  // Press from an adapter
};

TEST_F(Controls, ButtonClicksOnlyWhenItCan) {
    // Adds a canvas group and returns it for setup. The table's lambdas hold this helper by
    // reference, so it must be declared before the table and outlive it.
    auto group = [](GameObject& o) { return o.AddComponent<CanvasGroup>(); };
    const ButtonCase cases[] = {
        {"plain", [](Button&, GameObject&) {}, true, true},
        {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, false, false},
        {"disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, false, false},
        {"inactive object", [](Button& b, GameObject&) { b.GetGameObject()->SetActive(false); }, false,
         false},
        {"enclosing group not interactable",
         [&](Button&, GameObject& panel) { group(panel)->SetInteractable(false); }, false, false},
        {"disabled group does not count",
         [&](Button&, GameObject& panel) {
             CanvasGroup* g = group(panel);
             g->SetInteractable(false);
             g->SetEnabled(false);
         },
         true, true},
        {"inner group ignores the outer one",
         [&](Button& b, GameObject& panel) {
             group(panel)->SetInteractable(false);
             group(*b.GetGameObject())->SetIgnoreParentGroups(true);
         },
         true, true},
        {"inner group does not ignore it",
         [&](Button& b, GameObject& panel) {
             group(panel)->SetInteractable(false);
             group(*b.GetGameObject());
         },
         false, false},
        {"group lets the pointer through",
         [&](Button&, GameObject& panel) { group(panel)->SetBlocksRaycasts(false); }, false, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh panel and button, so the groups and flags of one cannot leak into
        // the next.
        RectTransform* panel = Box("panel", {0, 0}, {800, 600});
        RectTransform* box = ImageBox("button", {300, 300}, {100, 40}, panel->GetTransform());
        auto* button = box->GetGameObject()->AddComponent<Button>();
        int clicks = 0;
        button->onClick().Add([&clicks] { ++clicks; });
        c.setUp(*button, *panel->GetGameObject());
        // This is the centre of the button, which covers x 300 to 400 and y 300 to 340.
        Tap({350, 320});
        EXPECT_EQ(clicks, c.tapClicks ? 1 : 0);
        clicks = 0;
        // The return value must agree with whether the listener ran, so a caller can tell a
        // refused press.
        EXPECT_EQ(button->Press(), c.pressClicks);
        EXPECT_EQ(clicks, c.pressClicks ? 1 : 0);
        // Removed at once, because the next case puts its button in the same place.
        DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(Controls, ButtonCopiesStartWithoutListeners) {
    RectTransform* box = ImageBox("button", {0, 0}, {10, 10});
    auto* button = box->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().Add([&clicks] { ++clicks; });
    // Settings are copied, but listeners added at run time are not. Code that instantiates a
    // button has to add its own.
    Button* copy = Instantiate(*button, Root());
    copy->Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(copy->Interactable());
}

// ---- input field ----

TEST_F(Controls, InputFieldFiltersLimitsAndReportsEdits) {
    auto* field = Control<InputField>("field");
    auto* label = field->GetGameObject()->AddComponent<Text>();
    field->SetTextComponent(label);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged().Add([&changes](const std::string& s) { changes.push_back(s); });
    field->onEndEdit().Add([&ends](const std::string& s) { ends.push_back(s); });

    field->SetContentType(InputField::ContentType::IntegerNumber);
    // The letter is dropped, and a minus is kept only at the front, so "-12a3-" becomes "-123".
    field->SetText("-12a3-");
    EXPECT_EQ(field->GetText(), "-123");
    EXPECT_EQ(label->GetText(), "-123");

    field->SetContentType(InputField::ContentType::DecimalNumber);
    field->SetText("");
    // Only the first decimal point is kept; the second one and the comma are dropped, which leaves
    // 3.145.
    field->AppendText("3.1.4,5");
    EXPECT_EQ(field->GetText(), "3.145");

    field->SetContentType(InputField::ContentType::Standard);
    // The limit applies at once to the text already there: five characters are cut to four, and
    // the cut is reported as a change.
    field->SetCharacterLimit(4);
    EXPECT_EQ(field->GetText(), "3.14") << "a lower limit cuts the text";
    // Six letters take twelve bytes in UTF-8; a limit on bytes would have kept only two of them.
    field->SetText("Привет");
    EXPECT_EQ(field->GetText(), "Прив") << "the limit counts characters, not bytes";
    // Removes one whole character, here two bytes, so the text remains valid UTF-8.
    field->Backspace();
    EXPECT_EQ(field->GetText(), "При");
    // One entry per actual change, emptying included. Switching the content type added none.
    EXPECT_THAT(changes, ElementsAre("-123", "", "3.145", "3.14", "Прив", "При"));
    EXPECT_THAT(ends, IsEmpty()) << "editing alone ends nothing";

    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    field->DeactivateInputField();
    // The edit has ended already, so the second call must not report it again.
    field->DeactivateInputField();
    EXPECT_THAT(ends, ElementsAre("При"));

    changes.clear();
    field->SetTextWithoutNotify("ok");
    // The silent setter has stored the same text, so there is nothing to report here.
    field->SetText("ok");
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(Controls, InputFieldEditEndsWhenThePointerPressesElsewhere) {
    RectTransform* box = ImageBox("field", {100, 100}, {200, 30});
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    ImageBox("elsewhere", {400, 100}, {50, 50});
    std::vector<std::string> ends;
    field->onEndEdit().Add([&ends](const std::string& s) { ends.push_back(s); });

    Tap({150, 110});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(events->CurrentSelectedGameObject(), box->GetGameObject());
    field->AppendText("42");
    Tap({150, 110});  // pressing the field again keeps the edit going
    EXPECT_TRUE(field->IsFocused());
    // The pressed box has no handlers, yet the press must end the edit, report the text once and
    // clear the selection.
    Tap({420, 120});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ends, ElementsAre("42"));
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);

    field->SetInteractable(false);
    Tap({150, 110});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::testing
