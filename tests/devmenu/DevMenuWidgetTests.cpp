// Each kind of view, built from its descriptor through the menu and pressed where it lies on the screen:
// what it shows after the build and what it reports to its handler.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "DevMenuFixture.h"
#include "devmenu/BaseDevContent.h"
#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"

namespace devmenu_testing {
namespace {

using ::testing::ElementsAre;
using namespace DevMenu;

// A content that lists whatever the test gives it.
class ListContent : public BaseDevContent {
public:
    // Makes the widget from the given arguments and returns the content, so several entries can be
    // chained in the order they should appear.
    template <class W, class... Args>
    ListContent& With(Args&&... args) {
        AddWidget(std::make_shared<W>(std::forward<Args>(args)...));
        return *this;
    }
};

class WidgetTest : public DevMenuTest {
protected:
    // The current culture is shared by the whole process. Resetting it in the destructor also
    // covers tests that stop early at a failed assertion.
    ~WidgetTest() override { engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant()); }

    // Builds the content, opens the menu, and answers the one view of the kind the test added (the last).
    template <class View>
    View* Build(std::shared_ptr<ListContent> content) {
        DevMenuManager::Initialize(std::move(content));
        // Opening taps the button, which needs a closed panel. A test that builds more than once
        // therefore destroys the canvas in between.
        Open();
        // The views the base class supplies come first. For a slider there are two views of the
        // type, the opacity slider and then the test's own, so the last is the one wanted.
        return Views<View>().back();
    }
};

TEST_F(WidgetTest, SliderShowsItsValueAndBoundsInTheCurrentCultureAndReportsOnlyWhenMoved) {
    struct Case {
        const char* culture;
        const char* value;
        const char* min;
        const char* max;
    };
    for (const Case& c : {Case{"", "0.5", "0.0", "1.0"}, Case{"de-DE", "0,5", "0,0", "1,0"}}) {
        SCOPED_TRACE(c.culture);
        // The texts are formatted when the view is built, so the culture has to be set before the
        // content reaches the menu.
        engine::CultureInfo::SetCurrent(*c.culture ? engine::CultureInfo::GetCulture(c.culture)
                                                   : engine::CultureInfo::Invariant());
        std::vector<float> reports;
        auto content = std::make_shared<ListContent>();
        content->With<SliderWidget>("s", 0.5f, 0.0f, 1.0f, [&](float v) { reports.push_back(v); });
        auto* view = Build<UISliderWidget>(content);
        EXPECT_EQ(view->sliderValue->GetText(), c.value);
        EXPECT_EQ(view->minValue->GetText(), c.min);
        EXPECT_EQ(view->maxValue->GetText(), c.max);
        // Putting the starting value into the slider must not count as a move by the user.
        EXPECT_TRUE(reports.empty());
        Reveal(view->slider.Get());
        const engine::Rect track = view->slider->GetComponent<engine::RectTransform>()->GetWorldRect();
        // One unit inside the left edge lies close to the minimum, so the report should be near 0.
        // The press and the release together must give a single report.
        Tap(engine::Vector2(track.x + 1.0f, track.Center().y));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NEAR(reports[0], 0.0f, 0.05f);
        // The canvas holds the content, whose handler refers to this pass's vector, so it goes
        // before the vector does. The next pass then builds a new canvas under its own culture.
        engine::DestroyImmediate(Canvas()->GetGameObject());
    }
}

TEST_F(WidgetTest, SliderValueTextReadsTheClampedValueBack) {
    auto content = std::make_shared<ListContent>();
    // The start value 7 lies above the maximum 2 and is clamped to it. The text must come from the
    // slider after clamping, giving "2.0" and not "7.0". No handler is given, and the build has to
    // accept that.
    content->With<SliderWidget>("s", 7.0f, 0.0f, 2.0f, nullptr);
    EXPECT_EQ(Build<UISliderWidget>(content)->sliderValue->GetText(), "2.0");
}

TEST_F(WidgetTest, SwitchWrapsAtBothEndsAndReportsTheNameItLandsOn) {
    std::vector<std::string> reports;
    auto content = std::make_shared<ListContent>();
    content->With<SwitchWidget>("sw", std::vector<std::string>{"a", "b", "c"}, 0,
                                [&](const std::string& s) { reports.push_back(s); });
    auto* view = Build<UISwitchWidget>(content);
    EXPECT_EQ(view->selectedText->GetText(), "a");
    // Left from index 0 wraps to 2, which is "c"; right from index 2 wraps to 0, which is "a". The
    // reports hold just these two, so the starting choice is not reported.
    Tap(view->leftButton.Get());
    EXPECT_EQ(view->selectedText->GetText(), "c");
    Tap(view->rightButton.Get());
    EXPECT_EQ(view->selectedText->GetText(), "a");
    EXPECT_THAT(reports, ElementsAre("c", "a"));
}

TEST_F(WidgetTest, SwitchRefusesAnEmptyListOrAStartOutsideIt) {
    // A start index must lie from 0 to one below the number of items. An empty list has no such
    // index, so even 0 is refused; with one item, 1 is just past the end and -1 just before it.
    for (auto [items, index] :
         {std::pair{std::vector<std::string>{}, 0}, std::pair{std::vector<std::string>{"a"}, 1},
          std::pair{std::vector<std::string>{"a"}, -1}}) {
        auto content = std::make_shared<ListContent>();
        content->With<SwitchWidget>("sw", items, index, nullptr);
        // The descriptor itself accepts these values; the refusal comes when the menu builds the
        // view.
        EXPECT_THROW(DevMenuManager::Initialize(content), engine::ArgumentOutOfRangeException);
    }
}

TEST_F(WidgetTest, TumblerShowsOnAndOffAndReportsEachFlip) {
    std::vector<bool> reports;
    auto content = std::make_shared<ListContent>();
    content->With<TumblerWidget>("t", true, [&](bool on) { reports.push_back(on); });
    auto* view = Build<UITumblerWidget>(content);
    EXPECT_EQ(view->text->GetText(), "ON");
    Tap(view->button.Get());
    EXPECT_EQ(view->text->GetText(), "OFF");
    Tap(view->button.Get());
    EXPECT_THAT(reports, ElementsAre(false, true));
}

TEST_F(WidgetTest, DropdownReportsAnInitialSelectionOtherThanTheFirstOnceDuringTheBuild) {
    for (int selected : {0, 2}) {
        std::vector<int> reports;
        auto content = std::make_shared<ListContent>();
        content->With<DropdownWidget>(
            "d", std::vector<std::string>{"x", "y", "z"}, [&](int i) { reports.push_back(i); }, selected);
        auto* view = Build<UIDropdownWidget>(content);
        EXPECT_EQ(view->dropdown->Value(), selected);
        // Option 0 is what the dropdown starts with, so choosing it changes nothing and reports
        // nothing. Starting at 2 is a change made during the build and is reported once.
        EXPECT_EQ(reports, selected == 0 ? std::vector<int>{} : std::vector<int>{2});
        // Selects through the control and not by touch, to show that later changes reach the same
        // handler.
        view->dropdown->SelectOption(1);
        EXPECT_EQ(reports.back(), 1);
        engine::DestroyImmediate(Canvas()->GetGameObject());
    }
}

TEST_F(WidgetTest, RadioButtonsShowTheSelectedOptionAndReportANewChoiceOnce) {
    std::vector<int> reports;
    auto content = std::make_shared<ListContent>();
    content->With<RadioButtonsWidget>(
        "r", std::vector<std::string>{"one", "two", "three"}, [&](int i) { reports.push_back(i); }, 1);
    auto* view = Build<UIRadioButtonsWidget>(content);
    ASSERT_EQ(view->Toggles().size(), 3u);
    EXPECT_FALSE(view->Toggles()[0]->IsOn());
    EXPECT_TRUE(view->Toggles()[1]->IsOn());
    EXPECT_EQ(view->Toggles()[2]->GetComponentInChildren<engine::Text>()->GetText(), "three");
    // The starting choice, index 1, is shown without being reported, unlike a dropdown's.
    EXPECT_TRUE(reports.empty());
    runner.Step();
    Tap(view->Toggles()[2].Get());
    // Choosing the third option also switches the second one off, yet a single report arrives: the
    // option that came on.
    EXPECT_THAT(reports, ElementsAre(2));
    EXPECT_TRUE(view->Toggles()[2]->IsOn());
    EXPECT_FALSE(view->Toggles()[1]->IsOn());
}

TEST_F(WidgetTest, InputsReportOnlyWhenTheSetButtonIsPressedAndTheTextParses) {
    engine::CultureInfo::SetCurrent(engine::CultureInfo::GetCulture("de-DE"));
    std::vector<std::string> texts;
    std::vector<int> ints;
    std::vector<float> floats;
    auto content = std::make_shared<ListContent>();
    content->With<InputWidget>("text", [&](const std::string& s) { texts.push_back(s); })
        .With<InputIntWidget>("int", [&](int v) { ints.push_back(v); })
        .With<InputFloatWidget>("float", [&](float v) { floats.push_back(v); });
    // Build would return the last view alone. The text, integer and float inputs share one view
    // type, so the test gathers all three in the order they were added.
    DevMenuManager::Initialize(content);
    Open();
    auto views = Views<UIInputWidget>();
    ASSERT_EQ(views.size(), 3u);
    // Replaces the text and presses the set button, the step that makes the view parse and report.
    auto enter = [&](UIInputWidget* view, const char* text) {
        view->inputField->SetText(text);
        Tap(view->buttonSet.Get());
    };

    views[0]->inputField->SetText("typed");
    EXPECT_TRUE(texts.empty()) << "typing alone calls nothing";
    Tap(views[0]->buttonSet.Get());
    EXPECT_THAT(texts, ElementsAre("typed"));

    // Trailing letters, a number beyond the range of a 32-bit int (at most 2147483647) and no text
    // at all. None may reach the handler, so the list below holds 12 alone.
    for (const char* refused : {"12a", "99999999999", ""}) enter(views[1], refused);
    enter(views[1], "12");
    EXPECT_THAT(ints, ElementsAre(12));

    // "1e40" is a well-formed number but exceeds the largest float, about 3.4e38, so it is refused
    // along with the words for values that are not finite.
    for (const char* refused : {"abc", "NaN", "Infinity", "-Infinity", "1e40"}) enter(views[2], refused);
    enter(views[2], "0,5");
    EXPECT_THAT(floats, ElementsAre(0.5f)) << "the culture's decimal comma; nothing that is not finite";
}

TEST_F(WidgetTest, ColorReportsPickerChangesAndTheAlphaSliderOnlyForANewAlpha) {
    std::vector<engine::Color> reports;
    auto content = std::make_shared<ListContent>();
    content->With<ColorWidget>("c", engine::Color(1, 0, 0, 1),
                               [&](engine::Color c) { reports.push_back(c); });
    auto* view = Build<UIColorWidget>(content);
    EXPECT_EQ(view->colorPicker->Color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(view->alphaSlider->labelText->GetText(), "Альфа канал");
    EXPECT_TRUE(reports.empty());

    view->OnChangeAlpha(1.0f);
    EXPECT_TRUE(reports.empty()) << "the alpha the picker already has";
    view->alphaSlider->slider->SetValue(0.5f);
    // Moving the alpha slider changes the picker as well, and the two together must produce one
    // report. Red, green and blue are kept and just the alpha goes from 1 to 0.5.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], engine::Color(1, 0, 0, 0.5f));
    // The new colour keeps the alpha of 0.5, so this checks a change that comes from the picker
    // itself.
    view->colorPicker->SetColor(engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(reports.back(), engine::Color(0, 1, 0, 0.5f));
}

TEST_F(WidgetTest, ButtonShowsItsCaptionsAndCallsItsHandlerOnATap) {
    int clicks = 0;
    auto content = std::make_shared<ListContent>();
    content->With<ButtonWidget>("Unlock all", "UNLOCK", [&] { ++clicks; });
    auto* view = Build<UIButtonWidget>(content);
    EXPECT_EQ(view->label->GetText(), "Unlock all");
    EXPECT_EQ(view->text->GetText(), "UNLOCK");
    Tap(view->button.Get());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AControlScrolledOutOfTheListCannotBePressed) {
    int clicks = 0;
    auto content = std::make_shared<ListContent>();
    // Thirty rows push the button below the visible part of the list. The check on the scroll
    // range further down makes sure that they really overflow it.
    for (int i = 0; i < 30; ++i) content->With<SeparatorWidget>("filler");
    content->With<ButtonWidget>("far", "GO", [&] { ++clicks; });
    auto* view = Build<UIButtonWidget>(content);
    auto* scroll = Menu()->GetGameObject()->GetComponentInChildren<engine::ScrollView>();
    EXPECT_GT(scroll->MaxScrollOffset(), 0.0f);
    const engine::Vector2 hidden = Centre(view->button.Get());
    // A bare point is tapped on purpose: the overload that takes a control would first scroll it
    // into view.
    Tap(hidden);  // where it would lie below the view: still on the screen or not, it is clipped
    EXPECT_EQ(clicks, 0);

    // Dragging the list up brings it into view.
    const engine::Rect area = scroll->GetComponent<engine::RectTransform>()->GetWorldRect();
    // Each drag runs from 40 units above the bottom of the view to 40 below its top, so a view 400
    // high moves the list by about 320. The loop stops once the button's centre is inside and
    // gives up after ten drags.
    for (int i = 0; i < 10 && !area.Contains(Centre(view->button.Get())); ++i)
        Drag({area.Center().x, area.y + 40}, {area.Center().x, area.YMax() - 40});
    ASSERT_TRUE(area.Contains(Centre(view->button.Get())));
    // Tapped by point again, so it is the dragging that made the button reachable and not a scroll
    // by the helper.
    Tap(Centre(view->button.Get()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ADragOnAColourPickerIsThePickersAndDoesNotScrollTheList) {
    auto content = std::make_shared<ListContent>();
    // Rows before and after the picker leave the list room to scroll in both directions. Without
    // that room, an unchanged offset would not show that the picker took the drag.
    for (int i = 0; i < 8; ++i) content->With<SeparatorWidget>("filler");
    content->With<ColorWidget>("c", engine::Color::White(), nullptr);
    for (int i = 0; i < 8; ++i) content->With<SeparatorWidget>("filler");
    auto* view = Build<UIColorWidget>(content);
    auto* scroll = Menu()->GetGameObject()->GetComponentInChildren<engine::ScrollView>();
    Reveal(view->colorPicker.Get());
    // Read after Reveal, which changes the offset itself.
    const float before = scroll->ScrollOffset();
    const engine::Vector2 picker = Centre(view->colorPicker.Get());
    Drag(picker, picker + engine::Vector2(0, 60));
    EXPECT_EQ(scroll->ScrollOffset(), before);
    const engine::Vector2 label = Centre(view->label.Get());
    // The same 60 units upwards, now starting on the view's label, which does not take the drag
    // for itself, so the list moves.
    Drag(label, label + engine::Vector2(0, 60));
    EXPECT_GT(scroll->ScrollOffset(), before) << "elsewhere the same drag scrolls";
}

}  // namespace
}  // namespace devmenu_testing
