// The UI adapter: what it draws (order, canvas order, group alpha), the open dropdown list taking the
// pointer, and typing into the focused input field.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/gl/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine::testing {
namespace {

// Gives each test a canvas and an event system on top of the base fixture's window and runner,
// with helpers that place elements by their lower-left corner so that expected pixels can be read
// off the arguments.
class UiAdapterTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base method ends only that method, so without this check the
        // objects below would be made for a test that is not going to run.
        if (IsSkipped()) return;
        canvas = CreateCanvas("Canvas");
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // An element whose lower-left corner is at `corner` (screen pixels) with the given size.
    GameObject* Box(const std::string& name, Vector2 corner, Vector2 size, Transform* parent = nullptr) {
        GameObject* object = CreateUiObject(name, parent ? parent : canvas->GetTransform());
        auto* rect = object->GetComponent<RectTransform>();
        // With both anchors on the parent's lower-left corner the rectangle does not stretch with
        // the parent, so the size delta is the size itself.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta(size);
        // The anchored position places the element's centre, hence the half size: corner {20, 20}
        // with size {100, 100} gives {70, 70}.
        rect->SetAnchoredPosition(corner + size * 0.5f);
        return object;
    }
    Image* ColouredBox(const std::string& name, Vector2 corner, Vector2 size, Color colour,
                       Transform* parent = nullptr) {
        auto* image = Box(name, corner, size, parent)->AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }

    Ref<Canvas> canvas;
    Ref<EventSystem> events;
};

TEST_F(UiAdapterTest, LaterSiblingsAndHigherCanvasesLieOnTopAndGroupAlphaFadesWhatItHolds) {
    // Red spans x 20 to 120 and blue 70 to 170. Column 40 is red alone, and column 100 lies in
    // both, so it shows which one is on top.
    ColouredBox("Red", {20, 20}, {100, 100}, Color::Red());
    ColouredBox("Blue", {70, 20}, {100, 100}, Color::Blue());  // later sibling: on top where they overlap

    // A canvas made later but with a lower sorting order lies underneath.
    Canvas* below = CreateCanvas("Below", -1);
    GameObject* under = CreateUiObject("Green", below->GetTransform());
    auto* rect = under->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetSizeDelta({60, 60});
    // The centre {230, 50} with a size of 60 covers x 200 to 260 and y 20 to 80. The white box
    // covers x 200 to 230, so column 215 lies in both and column 250 in green only.
    rect->SetAnchoredPosition({30 + 200, 30 + 20});
    under->AddComponent<Image>()->SetColor(Color::Green());
    ColouredBox("WhiteOverGreen", {200, 20}, {30, 100}, Color::White());

    // Half the alpha for everything in the group.
    GameObject* group = Box("Group", {20, 150}, {100, 60});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ColouredBox("Faded", {0, 0}, {100, 60}, Color::White(),
                group->GetTransform());  // corner within the group

    runner->Step();
    auto frame = Capture();
    ASSERT_TRUE(frame);
    // Compares each colour channel with a tolerance of 0.05 and leaves alpha out.
    const auto near = [](Color c, Color want) {
        return std::abs(c.r - want.r) < 0.05f && std::abs(c.g - want.g) < 0.05f &&
               std::abs(c.b - want.b) < 0.05f;
    };
    EXPECT_TRUE(near(frame->GetPixel(40, 60), Color::Red())) << frame->GetPixel(40, 60).ToString();
    EXPECT_TRUE(near(frame->GetPixel(100, 60), Color::Blue())) << frame->GetPixel(100, 60).ToString();
    EXPECT_TRUE(near(frame->GetPixel(215, 60), Color::White())) << "the higher canvas is on top";
    EXPECT_TRUE(near(frame->GetPixel(250, 60), Color::Green())) << frame->GetPixel(250, 60).ToString();
    const Color faded = frame->GetPixel(60, 180);
    EXPECT_NEAR(faded.r, 0.5f, 0.05f) << "half white over the black background: " << faded.ToString();
    // Red, blue, green, white and the faded box make five. The group has no Image, so it is not
    // counted.
    EXPECT_EQ(parts.ui->LastDrawnElements(), 5) << "the group itself draws nothing";
}

TEST_F(UiAdapterTest, OpenDropdownListTakesThePointerSoNothingUnderItIsClicked) {
    // The list opens below the dropdown, over a button.
    GameObject* dropdownObject = Box("Dropdown", {40, 150}, {160, 30});
    dropdownObject->AddComponent<Image>();
    auto* dropdown = dropdownObject->AddComponent<Dropdown>();
    // Entries are numbered from 0, so the second one, picked below, has the value 1.
    dropdown->AddOptions(std::vector<std::string>{"Один", "Два", "Три"});
    std::vector<int> changes;
    dropdown->onValueChanged().Add([&](int v) { changes.push_back(v); });

    // The button covers y 40 to 140, so the list hanging down from y = 150 lies over it and the
    // pick at y = 105 is inside both.
    GameObject* buttonObject = Box("Button", {40, 40}, {160, 100});
    buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick().Add([&] { ++clicks; });

    // The script's frame numbers count from the start of the test, not from each RunFrames call.
    // The first batch runs frames 1 to 8, the second 9 to 16 and the last 17 to 20, so each later
    // press is queued before its frame comes up.
    auto& script = Input::UseBackend<ScriptedInput>();
    script.Press(2, {120, 165}).Release(3, {120, 165});  // opens the list
    // The rows cover y 120 to 150, 90 to 120 and 60 to 90, so 105 falls in the second.
    script.Press(5, {120, 105}).Release(6, {120, 105});  // second entry (rows of 30 px from y = 150 down)
    runner->RunFrames(8);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0) << "the pick did not reach the button under the list";

    // A press beside the open list closes it, and reaches nothing either.
    script.Press(10, {120, 165}).Release(11, {120, 165});
    // The dropdown, its list and the button end at x = 200, so 260 is outside all of them.
    script.Press(13, {260, 60}).Release(14, {260, 60});
    runner->RunFrames(8);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);

    // Once the list is closed the event system has the pointer again.
    script.Press(18, {120, 60}).Release(19, {120, 60});
    runner->RunFrames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events->ReadsInput());
}

TEST_F(UiAdapterTest, TypingGoesToTheFocusedInputFieldAndEnterEndsTheEdit) {
    GameObject* fieldObject = Box("Field", {20, 20}, {200, 40});
    fieldObject->AddComponent<Image>();
    GameObject* label = Box("Text", {20, 20}, {200, 40}, fieldObject->GetTransform());
    auto* text = label->AddComponent<Text>();
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(text);
    std::vector<std::string> ended;
    field->onEndEdit().Add([&](const std::string& s) { ended.push_back(s); });

    // A hand-made event stands for the keyboard. SDL's text buffer has a fixed size of 32 bytes;
    // these three Cyrillic letters take six bytes in UTF-8 and a terminator.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "Зуб");
    // The result tells whether a field took the event, so it has to be false while nothing has
    // focus.
    EXPECT_FALSE(WindowGraphics::ForwardTyping(*parts.ui, typed)) << "no field is focused yet";

    auto& script = Input::UseBackend<ScriptedInput>();
    script.Press(2, {100, 40}).Release(3, {100, 40});
    runner->RunFrames(4);
    ASSERT_TRUE(field->IsFocused());

    EXPECT_TRUE(WindowGraphics::ForwardTyping(*parts.ui, typed));
    EXPECT_EQ(field->GetText(), "Зуб");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(WindowGraphics::ForwardTyping(*parts.ui, key));
    // Backspace removes a whole character, two bytes here, and not just the last byte, which would
    // leave broken UTF-8.
    EXPECT_EQ(field->GetText(), "Зу");
    EXPECT_EQ(text->GetText(), "Зу");
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(WindowGraphics::ForwardTyping(*parts.ui, key));
    EXPECT_FALSE(field->IsFocused());
    // The handler ran once, and with the text as it stood after the backspace.
    EXPECT_EQ(ended, (std::vector<std::string>{"Зу"}));
    runner->Step();  // the focused field drew its frame and caret without trouble
}

TEST_F(UiAdapterTest, TheWindowLoopHandsTypedTextToTheFocusedField) {
    WindowLoop loop(*window, runner->GetRuntime());
    // Attached again, this time with the loop, so that events the loop reads are passed on to the
    // UI.
    WindowGraphics::Attach(*window, &loop);
    GameObject* fieldObject = Box("Field", {20, 20}, {200, 40});
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    // Selecting and activating directly gives the field focus without a scripted click or a frame
    // run first.
    events->SetSelectedGameObject(fieldObject);
    field->ActivateInputField();

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strcpy(typed.text.text, "Пломба");
    // SDL copies the event into its queue, so one turn of the loop has to fetch it and pass it on,
    // the way real typing arrives.
    SDL_PushEvent(&typed);
    ASSERT_TRUE(loop.Turn());
    EXPECT_EQ(field->GetText(), "Пломба");
}

}  // namespace
}  // namespace engine::testing
