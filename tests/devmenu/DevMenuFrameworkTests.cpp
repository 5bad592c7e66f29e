// The developer menu's framework: building from contents, opening and closing by touch, the opening button's
// drag, visibility and opacity, the refusals, and who lives how long.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DevMenuFixture.h"
#include "devmenu/BaseDevContent.h"
#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Scene.h"

namespace devmenu_testing {
namespace {

using DevMenu::BaseDevContent;
using DevMenu::DevCanvas;
using DevMenu::DevMenuManager;
using ::testing::ElementsAre;

// A content that records what the menu tells it and can list anything.
class RecordingContent : public BaseDevContent {
public:
    // The vector is borrowed, not owned, and must outlive the reports written to it. Null means
    // that nothing is recorded.
    explicit RecordingContent(std::vector<bool>* shown = nullptr) : shown(shown) {}
    void DevCanvas_OnDevContentEnable(bool isShowing) override {
        if (shown) shown->push_back(isShowing);
    }
    // Returns the content itself so that entries can be chained in list order. A null widget is
    // passed on as it is, which lets a test see the menu refuse it during the build.
    RecordingContent& Add(std::shared_ptr<DevMenu::Widget> widget) {
        AddWidget(std::move(widget));
        return *this;
    }
    RecordingContent& Separator(std::string label) {
        AddSeparator(std::move(label));
        return *this;
    }

private:
    std::vector<bool>* shown;
};

// A descriptor of a kind the menu has no view for, used to make a build stop halfway.
class UnknownWidget : public DevMenu::Widget {
public:
    UnknownWidget() : Widget("unknown") {}
};

std::vector<std::string> Labels(const std::vector<DevMenu::UISliderWidget*>& sliders) {
    std::vector<std::string> out;
    for (auto* s : sliders) out.push_back(s->labelText->GetText());
    return out;
}

// The content adds no entries here, so the two views found are the ones its base class supplies.
// Reading the raw children, not the views of one type, checks their order as well as their kind.
TEST_F(DevMenuTest, AContentOfItsOwnShowsTheOpacitySliderThenTheUaTumbler) {
    DevMenuManager::Initialize(std::make_shared<RecordingContent>());
    const auto& children = Menu()->widgetsParent->GetGameObject()->Children();
    ASSERT_EQ(children.size(), 2u);
    auto* slider = children[0]->GetComponent<DevMenu::UISliderWidget>();
    auto* tumbler = children[1]->GetComponent<DevMenu::UITumblerWidget>();
    ASSERT_TRUE(slider && tumbler);
    EXPECT_EQ(slider->labelText->GetText(), "Прозрачность меню");
    EXPECT_EQ(slider->slider->Value(), 0.0f);
    EXPECT_EQ(tumbler->label->GetText(), "UA button");
    EXPECT_EQ(tumbler->text->GetText(), "ON");
}

TEST_F(DevMenuTest, TwoContentsShowBothInOrderAndAreBothToldWhenTheMenuOpensAndCloses) {
    std::vector<bool> first, second;
    auto a = std::make_shared<RecordingContent>(&first);
    a->Separator("first");
    auto b = std::make_shared<RecordingContent>(&second);
    b->Separator("second");
    DevMenuManager::Initialize(a);
    DevMenuManager::Initialize(b);
    std::vector<std::string> separators;
    for (auto* s : Views<DevMenu::UISeparatorWidget>()) separators.push_back(s->label->GetText());
    EXPECT_THAT(separators, ElementsAre("first", "second"));
    // Each content brings its own opacity slider, so two contents give the same label twice.
    EXPECT_THAT(Labels(Views<DevMenu::UISliderWidget>()),
                ElementsAre("Прозрачность меню", "Прозрачность меню"));

    EXPECT_FALSE(Menu()->GetGameObject()->ActiveSelf()) << "the panel starts hidden";
    Open();
    EXPECT_TRUE(Menu()->GetGameObject()->ActiveSelf());
    // The opening button and the panel take turns: the button hides while the menu is open and
    // returns when it closes.
    EXPECT_FALSE(Canvas()->ButtonDevMenu()->GetGameObject()->ActiveSelf());

    Tap(Menu()->buttonClose.Get());
    EXPECT_FALSE(Menu()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Canvas()->ButtonDevMenu()->GetGameObject()->ActiveSelf());
    // One report for the opening and one for the closing, in that order. A separate vector for
    // each content shows that both were told, not one of them twice.
    EXPECT_THAT(first, ElementsAre(true, false));
    EXPECT_THAT(second, ElementsAre(true, false));
}

TEST_F(DevMenuTest, DraggingTheButtonMovesItWithoutOpeningAndATapAfterwardsOpensOnce) {
    std::vector<bool> shown;
    DevMenuManager::Initialize(std::make_shared<RecordingContent>(&shown));
    runner.Step();
    DevMenu::DraggableButton* button = Canvas()->ButtonDevMenu();
    const engine::Vector2 start = Centre(button);
    // Presses at the start, moves in eight equal parts and releases at (300, 400), so the button
    // sees a real drag and not a jump.
    Drag(start, {300, 400});
    EXPECT_TRUE(shown.empty()) << "the release that ends a drag does not open the menu";
    EXPECT_NEAR(Centre(button).x, 300.0f, 1.0f);
    EXPECT_NEAR(Centre(button).y, 400.0f, 1.0f);

    // End-of-drag reports that come twice must not attach the handler twice.
    engine::PointerEventData data;
    button->OnEndDrag(data);
    // The panel is still closed, so this overload skips scrolling and taps the button where the
    // drag left it.
    Tap(button);
    // A handler attached twice would have reported the opening twice.
    EXPECT_THAT(shown, ElementsAre(true));
}

// The tumbler changes the button's colour and leaves the object active, so the button goes on
// receiving taps. The three reports are the first opening, the closing, and the opening through
// the invisible button; the second flip brings back the colour saved at the start.
TEST_F(DevMenuTest, TheUaButtonTumblerHidesTheImageButTheButtonStillOpensTheMenu) {
    std::vector<bool> shown;
    DevMenuManager::Initialize(std::make_shared<RecordingContent>(&shown));
    Open();
    DevMenu::DraggableButton* button = Canvas()->ButtonDevMenu();
    const engine::Color start = button->imageStartColor;
    Tap(Views<DevMenu::UITumblerWidget>()[0]->button.Get());
    EXPECT_EQ(button->GetComponent<engine::Image>()->Color(), engine::Color(0, 0, 0, 0));
    Tap(Menu()->buttonClose.Get());
    Tap(button);
    EXPECT_THAT(shown, ElementsAre(true, false, true)) << "the hidden button still reacts where it is";
    Tap(Views<DevMenu::UITumblerWidget>()[0]->button.Get());
    EXPECT_EQ(button->GetComponent<engine::Image>()->Color(), start);
}

TEST_F(DevMenuTest, TheOpacitySliderSetsThePanelsAlphaOnlyWhenMoved) {
    DevMenuManager::Initialize(std::make_shared<RecordingContent>());
    const engine::Color before = Menu()->menuOpacityImage->Color();
    Open();
    // The slider stands at 0 after the build while the panel keeps its own colour, so neither
    // building nor opening may run the slider's handler.
    EXPECT_EQ(Menu()->menuOpacityImage->Color(), before);
    DevMenu::UISliderWidget* slider = Views<DevMenu::UISliderWidget>()[0];
    // Scrolling moves the track on the screen, so it has to come before the rectangle is read.
    // Tapping a bare point, as below, does not scroll by itself.
    Reveal(slider->slider.Get());
    const engine::Rect track = slider->slider->GetComponent<engine::RectTransform>()->GetWorldRect();
    // A point three quarters along the track should give an alpha near 0.75. The other channels
    // must stay as they were, which the red one stands for.
    Tap(engine::Vector2(track.x + track.width * 0.75f, track.Center().y));
    const engine::Color after = Menu()->menuOpacityImage->Color();
    EXPECT_NEAR(after.a, 0.75f, 0.05f);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(slider->sliderValue->GetText(), engine::ToString(slider->slider->Value(), "0.0"));
}

TEST_F(DevMenuTest, HideDevMenuWithNoCanvasMakesOneWithTheMenuHiddenAndTheButtonShown) {
    DevMenuManager::HideDevMenu();
    EXPECT_FALSE(Menu()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Canvas()->ButtonDevMenu()->GetGameObject()->ActiveSelf());
}

TEST_F(DevMenuTest, TheCanvasBringsAnEventSystemOnlyToScenesWithoutOne) {
    DevMenuManager::HideDevMenu();
    ASSERT_NE(Events(), nullptr);
    EXPECT_TRUE(Events()->GetTransform()->IsChildOf(Canvas()->GetTransform()));

    // The first canvas must be gone before the second half, or HideDevMenu would find it and make
    // no new one beside the scene's own event system.
    engine::DestroyImmediate(Canvas()->GetGameObject());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    DevMenuManager::HideDevMenu();
    // Passing true includes inactive objects, so the search finds the event system the canvas
    // carries and shows that it was left switched off.
    EXPECT_EQ(Canvas()->GetComponentInChildren<engine::EventSystem>(true)->GetGameObject()->ActiveSelf(),
              false)
        << "only the hidden template";
}

TEST_F(DevMenuTest, AnUnknownKindOrAnEmptyEntryStopsTheBuildAndLeavesTheEarlierViews) {
    auto content = std::make_shared<RecordingContent>();
    content->Separator("before").Add(std::make_shared<UnknownWidget>()).Separator("after");
    EXPECT_THROW(DevMenuManager::Initialize(content), engine::NotImplementedException);
    // Views are made entry by entry, so "before" exists when the unknown widget throws, and
    // "after" is never reached.
    ASSERT_EQ(Views<DevMenu::UISeparatorWidget>().size(), 1u);
    EXPECT_EQ(Views<DevMenu::UISeparatorWidget>()[0]->label->GetText(), "before");

    auto empty = std::make_shared<RecordingContent>();
    empty->Add(nullptr);
    EXPECT_THROW(DevMenuManager::Initialize(empty), engine::NotImplementedException);
    // One opacity slider from each content: each was built before the entry that stopped its
    // build.
    EXPECT_EQ(Views<DevMenu::UISliderWidget>().size(), 2u);
}

TEST_F(DevMenuTest, AMissingCanvasResourceIsAnInvalidOperationNamingIt) {
    // Undoes the registration made by the fixture's constructor, so the lookup of the canvas has
    // nothing to find.
    engine::Resources::ClearRegistrations();
    try {
        DevMenuManager::Initialize(std::make_shared<RecordingContent>());
        // Reached when nothing was thrown. An exception of another type passes the handler and is
        // reported by gtest as a failure.
        FAIL() << "expected a refusal";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("\"DevCanvas\""));
    }
}

TEST_F(DevMenuTest, TheCanvasKeepsADroppedContentUntilItDiesAndLeavesTheClassWideEventsEmpty) {
    std::vector<bool> shown;
    // A weak pointer observes the content without keeping it alive, so once the block below ends,
    // whatever still holds it is the menu's side.
    std::weak_ptr<RecordingContent> watch;
    {
        auto content = std::make_shared<RecordingContent>(&shown);
        watch = content;
        DevMenuManager::Initialize(content);
    }
    ASSERT_FALSE(watch.expired()) << "the canvas holds what it was given";
    Open();
    Tap(Views<DevMenu::UITumblerWidget>()[0]->button.Get());  // bound to the dropped content
    EXPECT_THAT(shown, ElementsAre(true));

    engine::Destroy(Canvas()->GetGameObject());
    // Destroy takes effect during the step, so the content is checked after it and not before.
    runner.Step();
    EXPECT_TRUE(watch.expired());
    // These events belong to the classes and outlive any canvas. A handler left behind would still
    // be called for later menus after its content had gone.
    EXPECT_EQ(BaseDevContent::OnChangeMenuOpacity().Count(), 0u);
    EXPECT_EQ(BaseDevContent::OnChangeDebugButtonVisibility().Count(), 0u);
    EXPECT_EQ(DevCanvas::OnDevContentEnable().Count(), 0u);
}

TEST_F(DevMenuTest, ASceneChangeDestroysTheCanvasAndTheNextInitializeRebuildsIt) {
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    std::vector<bool> shown;
    DevMenuManager::Initialize(std::make_shared<RecordingContent>(&shown));
    // The engine's reference turns empty when its object is destroyed, so it can be tested after
    // the scene change where a raw pointer would dangle.
    const engine::Ref<DevCanvas> first = Canvas();
    engine::SceneManager::LoadScene("Other");
    runner.Step();
    EXPECT_FALSE(first);
    DevMenuManager::Initialize(std::make_shared<RecordingContent>(&shown));
    EXPECT_NE(Canvas(), first.Get());
    EXPECT_EQ(Views<DevMenu::UISliderWidget>().size(), 1u) << "only the new content's controls";
    Open();
    // Both contents write to the same vector, so a surviving first content would have added a
    // second report.
    EXPECT_THAT(shown, ElementsAre(true)) << "the first content went with its canvas";
}

}  // namespace
}  // namespace devmenu_testing
