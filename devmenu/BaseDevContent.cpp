/*
 * Turns each builder call into a widget object appended to one ordered list, which the menu can
 * read through Widgets(). The two built-in controls report to a pair of events shared by all
 * contents, and DevCanvas listens to those events, so a content never needs to know the canvas
 * that shows it. In the other direction, the constructor subscribes to the canvas's open and close
 * event and forwards it to a virtual method.
 */
#include "devmenu/BaseDevContent.h"

#include "devmenu/DevCanvas.h"
#include "engine/core/RuntimeResets.h"

namespace DevMenu {

namespace {

// One pair serves the whole program, not one per content: with two contents there are two opacity
// sliders, but both raise the same event.
struct ContentEvents {
    engine::Event<bool> debugButtonVisibility;
    engine::Event<float> menuOpacity;
};

// Both statics are made on the first call, so the reset hook is registered once, together with the
// events it clears. Clearing drops the listeners but keeps the object, so references handed out
// earlier stay valid.
ContentEvents& Events() {
    static ContentEvents events;
    // A new runtime starts with nobody listening, as a fresh launch would.
    static engine::RuntimeResetHook reset("BaseDevContent events", [] {
        events.debugButtonVisibility.Clear();
        events.menuOpacity.Clear();
    });
    return events;
}

}  // namespace

// Runs before a derived constructor, so the built-in controls come first: a content that adds one
// button lists slider, tumbler, button.
BaseDevContent::BaseDevContent() {
    AddSlider("Прозрачность меню", 0.0f, 0.0f, 1.0f, [this](float v) { ChangeMenuOpacity(v); });
    AddTumblerWidget("UA button", true, [this](bool on) { ChangeUaButtonVisibility(on); });
    // The handlers capture this and make virtual calls when they fire, so an override in a derived
    // content is reached once construction is over.
    menuShown = DevCanvas::OnDevContentEnable().Add([this](bool on) { DevCanvas_OnDevContentEnable(on); });
}

BaseDevContent::~BaseDevContent() = default;

engine::EventSource<bool> BaseDevContent::OnChangeDebugButtonVisibility() {
    return Events().debugButtonVisibility.Source();
}

engine::EventSource<float> BaseDevContent::OnChangeMenuOpacity() {
    return Events().menuOpacity.Source();
}

// The canvas hears of the change only through this event, so an override that should still affect
// the menu has to call this version too. The value is passed on as it comes, without clamping.
void BaseDevContent::ChangeMenuOpacity(float value) {
    Events().menuOpacity.Raise(value);
}

void BaseDevContent::ChangeUaButtonVisibility(bool isVisible) {
    Events().debugButtonVisibility.Raise(isVisible);
}

// Every builder ends here, so the order of the calls is the order of the list. Returning the
// content itself is what lets the calls be chained.
BaseDevContent& BaseDevContent::AddWidget(std::shared_ptr<Widget> widget) {
    widgets.push_back(std::move(widget));
    return *this;
}

BaseDevContent& BaseDevContent::AddButtonWidget(std::string label, std::string text, Handler onClick) {
    return AddWidget(std::make_shared<ButtonWidget>(std::move(label), std::move(text), std::move(onClick)));
}

BaseDevContent& BaseDevContent::AddColorWidget(std::string label, engine::Color currentColor,
                                               ValueHandler<engine::Color> onChange) {
    return AddWidget(std::make_shared<ColorWidget>(std::move(label), currentColor, std::move(onChange)));
}

// The choice is reported as an int, unlike AddSwitchWidget, whose handler receives a string.
BaseDevContent& BaseDevContent::AddDropdownWidget(std::string label, std::vector<std::string> options,
                                                  ValueHandler<int> onChange, int selected) {
    return AddWidget(std::make_shared<DropdownWidget>(std::move(label), std::move(options),
                                                      std::move(onChange), selected));
}

BaseDevContent& BaseDevContent::AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                                      ValueHandler<int> onChange, int selected) {
    return AddWidget(std::make_shared<RadioButtonsWidget>(std::move(label), std::move(options),
                                                          std::move(onChange), selected));
}

BaseDevContent& BaseDevContent::AddColorSchemeWidget(ValueHandler<engine::Color> onChange) {
    return AddWidget(std::make_shared<ColorSchemeWidget>(std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddStaticCameraPresetsWidget() {
    return AddWidget(std::make_shared<StaticCameraPresetWidget>());
}

BaseDevContent& BaseDevContent::AddInputWidget(std::string label, ValueHandler<const std::string&> setValue) {
    return AddWidget(std::make_shared<InputWidget>(std::move(label), std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddInputIntWidget(std::string label, ValueHandler<int> setValue) {
    return AddWidget(std::make_shared<InputIntWidget>(std::move(label), std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddInputFloatWidget(std::string label, ValueHandler<float> setValue) {
    return AddWidget(std::make_shared<InputFloatWidget>(std::move(label), std::move(setValue)));
}

BaseDevContent& BaseDevContent::AddSwitchWidget(std::string label, std::vector<std::string> items,
                                                int currentIndex, ValueHandler<const std::string&> onChange) {
    return AddWidget(std::make_shared<SwitchWidget>(std::move(label), std::move(items), currentIndex,
                                                    std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddTumblerWidget(std::string label, bool isOn, ValueHandler<bool> onChange) {
    return AddWidget(std::make_shared<TumblerWidget>(std::move(label), isOn, std::move(onChange)));
}

BaseDevContent& BaseDevContent::AddSeparator(std::string label) {
    return AddWidget(std::make_shared<SeparatorWidget>(std::move(label)));
}

BaseDevContent& BaseDevContent::AddSlider(std::string label, float value, float minValue, float maxValue,
                                          ValueHandler<float> onChange) {
    return AddWidget(
        std::make_shared<SliderWidget>(std::move(label), value, minValue, maxValue, std::move(onChange)));
}

}  // namespace DevMenu
