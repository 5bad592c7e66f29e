/*
 * Assembles the developer overlay as a prefab in code: a closed menu panel on the left, an opening
 * button in the lower right corner and a spare event system. Small builders place rectangles,
 * labels and buttons; the template builders combine them into one hidden row per kind of control
 * and store the parts in that row's view component. BuildDevCanvas hands these views to the menu
 * and the finished parts to DevCanvas. RegisterDevCanvas has to run before the overlay is first
 * asked for, because DevCanvas loads it by path.
 */
#include "devmenu/DevCanvasTemplate.h"

#include <functional>

#include "devmenu/DevCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace DevMenu {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

// Sizes are in canvas units, which the scaler set up in BuildDevCanvas turns into pixels. The row
// templates are 20 narrower than the panel, 500 units, which leaves room for the list's two
// paddings of 10.
constexpr float kPanelWidth = 520.0f;
constexpr float kTitleHeight = 56.0f;
constexpr float kRowHeight = 44.0f;
const Color kPanelColor(0.94f, 0.94f, 0.95f, 0.9f);
const Color kControlColor(0.82f, 0.84f, 0.88f, 1.0f);
const Color kAccentColor(0.26f, 0.52f, 0.9f, 1.0f);
const Color kLabelColor(0.12f, 0.12f, 0.14f, 1.0f);

// A UI object stretched between two anchors of its parent, inset by the two offsets.
GameObject* Area(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0}) {
    GameObject* object = engine::CreateUiObject(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    // The offsets count from the anchors, so a positive minimum and a negative maximum both move
    // the edges inwards: {2, 4} and {-2, -4} make the object 4 narrower and 8 lower than the space
    // between its anchors.
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object;
}

engine::Text* Label(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, float size,
                    TextAnchor alignment = TextAnchor::MiddleLeft) {
    // The inset of 6 on both sides keeps text off the edges. Where the two anchors share a height,
    // as in the colour row, the label starts with no height and the caller has to give it one.
    auto* text = Area(name, parent, anchorMin, anchorMax, {6, 0}, {-6, 0})->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(kLabelColor);
    return text;
}

engine::Button* PushButton(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                           engine::Text** caption) {
    // In a row 44 high the inset leaves a button 36 high, and two buttons side by side stay 4
    // apart.
    GameObject* object = Area(name, parent, anchorMin, anchorMax, {2, 4}, {-2, -4});
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(kControlColor);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    *caption = Label("Text", object->GetTransform(), {0, 0}, {1, 1}, 17, TextAnchor::MiddleCenter);
    return button;
}

// The root of a view template: a hidden row of the list, `height` high.
GameObject* Row(const char* name, Transform* templates, float height) {
    // The preferred height is what the list's vertical stack reads when it sizes its children. The
    // row is switched off before the caller adds its view, and a copy starts off too, so whoever
    // copies it has to switch it on.
    GameObject* row = engine::CreateUiObject(name, templates);
    row->GetComponent<RectTransform>()->SetSizeDelta({kPanelWidth - 20, height});
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    row->SetActive(false);
    return row;
}

// A row with a label on the left and a push button from `split` to the right edge (the button and the
// tumbler views).
template <class View>
View* LabelAndButtonTemplate(const char* name, Transform* templates, float split) {
    GameObject* row = Row(name, templates, kRowHeight);
    auto* view = row->AddComponent<View>();
    // The split is a share of the row's width: at 0.55 of 500 units the label gets 275 and the
    // button the other 225, less its insets of 2 on either side, so 221.
    view->label = Label("Label", row->GetTransform(), {0, 0}, {split, 1}, 17);
    engine::Text* caption = nullptr;
    view->button = PushButton("Button", row->GetTransform(), {split, 0}, {1, 1}, &caption);
    view->text = caption;
    return view;
}

UISeparatorWidget* SeparatorTemplate(Transform* templates) {
    GameObject* row = Row("SeparatorWidget", templates, 36);
    // Both anchors lie on the bottom edge, so the upper offset alone gives the line its height: 2
    // units, across the full width.
    Area("Line", row->GetTransform(), {0, 0}, {1, 0}, {0, 0}, {0, 2})
        ->AddComponent<engine::Image>()
        ->SetColor(kAccentColor);
    auto* view = row->AddComponent<UISeparatorWidget>();
    view->label = Label("Label", row->GetTransform(), {0, 0}, {1, 1}, 18);
    view->label->SetFontStyle(engine::FontStyle::Bold);
    return view;
}

UISwitchWidget* SwitchTemplate(Transform* templates) {
    GameObject* row = Row("SwitchWidget", templates, kRowHeight);
    auto* view = row->AddComponent<UISwitchWidget>();
    // Across 500 units the label takes 200, the left arrow 50, the chosen text 200 and the right
    // arrow 50.
    view->label = Label("Label", row->GetTransform(), {0, 0}, {0.4f, 1}, 17);
    engine::Text* caption = nullptr;
    view->leftButton = PushButton("Left", row->GetTransform(), {0.4f, 0}, {0.5f, 1}, &caption);
    // The same variable receives both captions, so this text must be set before the next
    // PushButton call overwrites the pointer.
    caption->SetText("<");
    view->selectedText =
        Label("Selected", row->GetTransform(), {0.5f, 0}, {0.9f, 1}, 17, TextAnchor::MiddleCenter);
    view->rightButton = PushButton("Right", row->GetTransform(), {0.9f, 0}, {1, 1}, &caption);
    caption->SetText(">");
    return view;
}

// A slider row: label and value above, bounds either side of the track below.
UISliderWidget* SliderRow(GameObject* row) {
    // Takes a finished object rather than making one, because the colour row uses it for its alpha
    // slider inside an area of its own. Positions are mostly shares of that object, so the layout
    // adapts to either size.
    auto* view = row->AddComponent<UISliderWidget>();
    view->labelText = Label("Label", row->GetTransform(), {0, 0.5f}, {0.8f, 1}, 16);
    view->sliderValue =
        Label("Value", row->GetTransform(), {0.8f, 0.5f}, {1, 1}, 16, TextAnchor::MiddleRight);
    view->minValue = Label("Min", row->GetTransform(), {0, 0}, {0.12f, 0.5f}, 14);
    view->maxValue = Label("Max", row->GetTransform(), {0.88f, 0}, {1, 0.5f}, 14, TextAnchor::MiddleRight);
    // In the plain slider row, 500 by 64, the track spans 0.76 of the width, 380, less 16 for the
    // insets: 364 wide and 16 high.
    GameObject* track = Area("Slider", row->GetTransform(), {0.12f, 0}, {0.88f, 0.5f}, {8, 8}, {-8, -8});
    auto* background = track->AddComponent<engine::Image>();
    background->SetColor(kControlColor);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetTargetGraphic(background);
    // The fill starts with no width at the left end of the track; the slider receives it below as
    // the rectangle to drive.
    GameObject* fill = Area("Fill", track->GetTransform(), {0, 0}, {0, 1});
    fill->AddComponent<engine::Image>()->SetColor(kAccentColor);
    // Centred on its anchor line, the handle is 14 wide and stands out 5 above and below the
    // track, so 26 high on a track of 16.
    GameObject* handle = Area("Handle", track->GetTransform(), {0, 0}, {0, 1}, {-7, -5}, {7, 5});
    handle->AddComponent<engine::Image>()->SetColor(Color(0.15f, 0.3f, 0.6f, 1));
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetHandleRect(handle->GetComponent<RectTransform>());
    view->slider = slider;
    return view;
}

UISliderWidget* SliderTemplate(Transform* templates) {
    return SliderRow(Row("SliderWidget", templates, 64));
}

UIColorWidget* ColorTemplate(Transform* templates) {
    GameObject* row = Row("ColorWidget", templates, 220);
    auto* view = row->AddComponent<UIColorWidget>();
    view->label = Label("Label", row->GetTransform(), {0, 1}, {1, 1}, 17);
    // Label anchored this one to the top edge with no height; lowering its bottom edge by 30 gives
    // it a strip of that height. The left inset of 6 is repeated because the call replaces both
    // coordinates.
    view->label->GetComponent<RectTransform>()->SetOffsetMin({6, -30});
    // Fixed to the left edge and stretched with the height: 190 wide, and 184 high in a row of
    // 220. The top inset of 32 clears the label's strip by 2.
    GameObject* picker = Area("Picker", row->GetTransform(), {0, 0}, {0, 1}, {4, 4}, {194, -32});
    // An invisible hit area, so that a drag on the picker is the picker's and not the list's.
    picker->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
    view->colorPicker = picker->AddComponent<engine::ColorPicker>();
    // Starts 10 to the right of the picker, whose edge is at 194. With 60 kept free below and 90
    // above, a row of 220 leaves 70 for the slider, close to the 64 of its own row.
    GameObject* alpha = Area("AlphaSlider", row->GetTransform(), {0, 0}, {1, 1}, {204, 60}, {0, -90});
    view->alphaSlider = SliderRow(alpha);
    return view;
}

UIInputWidget* InputTemplate(Transform* templates) {
    GameObject* row = Row("InputWidget", templates, kRowHeight);
    auto* view = row->AddComponent<UIInputWidget>();
    // Label, field and button take 250, 150 and 100 of the 500 units. The field's text is a child
    // of the field, so its own inset comes on top of the field's.
    view->label = Label("Label", row->GetTransform(), {0, 0}, {0.5f, 1}, 16);
    GameObject* field = Area("InputField", row->GetTransform(), {0.5f, 0}, {0.8f, 1}, {2, 4}, {-2, -4});
    auto* background = field->AddComponent<engine::Image>();
    background->SetColor(Color::White());
    auto* input = field->AddComponent<engine::InputField>();
    input->SetTargetGraphic(background);
    input->SetTextComponent(Label("Text", field->GetTransform(), {0, 0}, {1, 1}, 17));
    view->inputField = input;
    engine::Text* caption = nullptr;
    view->buttonSet = PushButton("Set", row->GetTransform(), {0.8f, 0}, {1, 1}, &caption);
    caption->SetText("SET");
    return view;
}

UIDropdownWidget* DropdownTemplate(Transform* templates) {
    GameObject* row = Row("DropdownWidget", templates, kRowHeight);
    auto* view = row->AddComponent<UIDropdownWidget>();
    view->label = Label("Label", row->GetTransform(), {0, 0}, {0.45f, 1}, 17);
    // The box takes the right 0.55 of the row, 275 of 500 units, and 271 after its insets. Only
    // the closed box with its caption is built here.
    GameObject* box = Area("Dropdown", row->GetTransform(), {0.45f, 0}, {1, 1}, {2, 4}, {-2, -4});
    auto* background = box->AddComponent<engine::Image>();
    background->SetColor(Color::White());
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->SetTargetGraphic(background);
    dropdown->SetCaptionText(Label("Caption", box->GetTransform(), {0, 0}, {1, 1}, 17));
    view->dropdown = dropdown;
    return view;
}

UIRadioButtonsWidget* RadioTemplate(Transform* templates) {
    // Row is not used here because the height depends on the number of options. Without a
    // preferred height of its own, the root leaves that to its stack, which adds up the title's 30
    // and 34 for each toggle shown.
    GameObject* root = engine::CreateUiObject("RadioButtonsWidget", templates);
    root->GetComponent<RectTransform>()->SetSizeDelta({kPanelWidth - 20, kRowHeight});
    root->SetActive(false);
    auto* stack = root->AddComponent<engine::VerticalLayoutGroup>();
    stack->SetChildControlHeight(true);
    auto* view = root->AddComponent<UIRadioButtonsWidget>();
    GameObject* title = engine::CreateUiObject("Label", root->GetTransform());
    title->AddComponent<engine::LayoutElement>()->SetPreferredHeight(30);
    view->groupLabel = title->AddComponent<engine::Text>();
    view->groupLabel->SetFontSize(17);
    view->groupLabel->SetColor(kLabelColor);
    view->groupLabel->SetAlignment(TextAnchor::MiddleLeft);
    // The toggle group has its own object inside the root, so the indent of 24 moves the options
    // and not the title.
    GameObject* group = engine::CreateUiObject("Toggles", root->GetTransform());
    auto* groupStack = group->AddComponent<engine::VerticalLayoutGroup>();
    groupStack->SetChildControlHeight(true);
    groupStack->SetPadding({24, 0, 0, 0});
    view->togglesGroup = group->AddComponent<engine::ToggleGroup>();

    // The pattern for one option stands beside the Toggles object, not inside it, and is switched
    // off, so it is not itself one of the choices.
    GameObject* toggleObject = engine::CreateUiObject("Toggle", root->GetTransform());
    toggleObject->AddComponent<engine::LayoutElement>()->SetPreferredHeight(34);
    toggleObject->SetActive(false);
    // Anchored to the middle of the left edge, the box is a square of 22 centred on the row. The
    // mark is inset by 4 on each side, which makes it 14.
    GameObject* box = Area("Box", toggleObject->GetTransform(), {0, 0.5f}, {0, 0.5f}, {0, -11}, {22, 11});
    auto* background = box->AddComponent<engine::Image>();
    background->SetColor(Color::White());
    GameObject* mark = Area("Checkmark", box->GetTransform(), {0, 0}, {1, 1}, {4, 4}, {-4, -4});
    auto* check = mark->AddComponent<engine::Image>();
    check->SetColor(kAccentColor);
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(background);
    toggle->SetCheckmark(check);
    // Moves the text's left edge from the usual 6 to 32, which is 10 past the right edge of the
    // box.
    Label("Label", toggleObject->GetTransform(), {0, 0}, {1, 1}, 17)
        ->GetComponent<RectTransform>()
        ->SetOffsetMin({32, 0});
    view->toggleTemplate = toggleObject;
    return view;
}

}  // namespace

std::shared_ptr<engine::Prefab> BuildDevCanvas() {
    auto prefab = engine::Prefab::Create(DevCanvas::kResourcePath);
    GameObject* root = prefab->Root();
    root->AddComponent<RectTransform>();
    root->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    // A match of 1 scales by height alone: on a screen of 2400 by 1080 the factor is 1080 / 720 =
    // 1.5, not 1.875 from the width, so the panel is 780 pixels wide.
    scaler->SetMatchWidthOrHeight(1.0f);
    Transform* top = root->GetTransform();

    // The menu panel.
    GameObject* panel = Area("DevMenu", top, {0, 0}, {0, 1}, {0, 0}, {kPanelWidth, 0});
    auto* background = panel->AddComponent<engine::Image>();
    background->SetColor(kPanelColor);
    auto* menu = panel->AddComponent<::DevMenu::DevMenu>();
    menu->menuOpacityImage = background;
    GameObject* titleBar = Area("Title", panel->GetTransform(), {0, 1}, {1, 1}, {0, -kTitleHeight}, {0, 0});
    titleBar->AddComponent<engine::Image>()->SetColor(kAccentColor);
    engine::Text* title = Label("Text", titleBar->GetTransform(), {0, 0}, {0.8f, 1}, 22);
    title->SetText("DEV MENU");
    title->SetColor(Color::White());
    title->SetFontStyle(engine::FontStyle::Bold);
    engine::Text* closeCaption = nullptr;
    menu->buttonClose = PushButton("Close", titleBar->GetTransform(), {0.84f, 0}, {1, 1}, &closeCaption);
    closeCaption->SetText("X");

    // The top inset equals the title's height, so the list begins where the title bar ends: 664
    // units of a panel 720 high.
    GameObject* viewport =
        Area("ScrollView", panel->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, -kTitleHeight});
    // The viewport's own hit area: a drag between controls still scrolls.
    viewport->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    GameObject* list = engine::CreateUiObject("Widgets", viewport->GetTransform());
    auto* stack = list->AddComponent<engine::VerticalLayoutGroup>();
    stack->SetPadding({10, 10, 8, 16});
    stack->SetSpacing(4);
    stack->SetChildControlHeight(true);
    scroll->SetContent(list->GetComponent<RectTransform>());
    menu->widgetsParent = list->GetTransform();

    // Switching off the shared parent keeps every template hidden even if one of them is switched
    // on. They live under the panel, so a copy of the prefab brings its own set.
    GameObject* templates = engine::CreateUiObject("Templates", panel->GetTransform());
    templates->SetActive(false);
    Transform* t = templates->GetTransform();
    // The button and tumbler rows share one layout and differ in the split: 0.7 leaves the tumbler
    // a button of 146 units against 221 here.
    menu->buttonWidgetTemplate = LabelAndButtonTemplate<UIButtonWidget>("ButtonWidget", t, 0.55f);
    menu->switchWidgetTemplate = SwitchTemplate(t);
    menu->colorWidgetTemplate = ColorTemplate(t);
    menu->inputWidgetTemplate = InputTemplate(t);
    menu->tumblerWidgetTemplate = LabelAndButtonTemplate<UITumblerWidget>("TumblerWidget", t, 0.7f);
    menu->separatorWidgetTemplate = SeparatorTemplate(t);
    menu->sliderWidgetTemplate = SliderTemplate(t);
    menu->dropdownWidgetTemplate = DropdownTemplate(t);
    menu->radiobuttonsWidgetTemplate = RadioTemplate(t);
    // Together with the active opening button this is the closed state that
    // ChangeDevMenuVisibility(false) would set, reached without raising its event.
    panel->SetActive(false);

    // The opening button.
    GameObject* opener = Area("DevButton", top, {1, 0}, {1, 0}, {-110, 30}, {-30, 110});
    auto* openerImage = opener->AddComponent<engine::Image>();
    openerImage->SetColor(Color(0.95f, 0.55f, 0.15f, 0.9f));
    auto* openerButton = opener->AddComponent<engine::Button>();
    openerButton->SetTargetGraphic(openerImage);
    Label("Text", opener->GetTransform(), {0, 0}, {1, 1}, 20, TextAnchor::MiddleCenter)->SetText("DEV");
    auto* draggable = opener->AddComponent<DraggableButton>();

    // Kept switched off as a pattern; DevCanvas::Awake copies it only when no event system is
    // current. It draws nothing, so it is a plain object and not a UI one.
    GameObject* events = GameObject::Create("EventSystemTemplate", top);
    events->AddComponent<engine::EventSystem>();
    events->SetActive(false);

    // Added last, when the three objects it refers to exist. Awake tests each reference, and one
    // left empty would silently leave that part unconnected.
    auto* canvas = root->AddComponent<DevCanvas>();
    canvas->buttonDevMenu = draggable;
    canvas->devMenu = menu;
    canvas->eventSystemTemplate = events;
    return prefab;
}

void RegisterDevCanvas() {
    // Registers the builder under the same path that DevCanvas::Template loads. Without this
    // entry, or another resource at that path, Instantiate throws InvalidOperationException.
    engine::Resources::RegisterPrefab(DevCanvas::kResourcePath,
                                      std::function<std::shared_ptr<engine::Prefab>()>(&BuildDevCanvas));
}

}  // namespace DevMenu
