#pragma once
// A developer content: the ordered list of controls the menu shows, built entirely in the constructor with
// the chaining Add... builders. Every content starts with the menu's own two controls (the opacity slider and
// the "UA button" tumbler) and hears when the menu opens or closes through DevCanvas_OnDevContentEnable.
//
// The canvas keeps every content it was given alive until it dies, so the handlers of the views it made
// (bound to this content) never outlive it; dropping the content also drops its subscription.

#include <memory>
#include <string>
#include <vector>

#include "devmenu/Widgets.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace DevMenu {

class BaseDevContent {
public:
    BaseDevContent();
    virtual ~BaseDevContent();
    BaseDevContent(const BaseDevContent&) = delete;
    BaseDevContent& operator=(const BaseDevContent&) = delete;

    const std::vector<std::shared_ptr<Widget>>& Widgets() const { return widgets; }

    // Class-wide: the opening button's image shown or hidden, and the menu's opacity.
    static engine::EventSource<bool> OnChangeDebugButtonVisibility();
    static engine::EventSource<float> OnChangeMenuOpacity();

    virtual void ChangeMenuOpacity(float value);
    virtual void ChangeUaButtonVisibility(bool isVisible);
    // The menu became visible (true) or was hidden (false).
    virtual void DevCanvas_OnDevContentEnable(bool isShowing) { (void)isShowing; }

protected:
    BaseDevContent& AddButtonWidget(std::string label, std::string text, Handler onClick);
    BaseDevContent& AddColorWidget(std::string label, engine::Color currentColor,
                                   ValueHandler<engine::Color> onChange);
    BaseDevContent& AddDropdownWidget(std::string label, std::vector<std::string> options,
                                      ValueHandler<int> onChange, int selected);
    BaseDevContent& AddRadiobuttonsWidget(std::string label, std::vector<std::string> options,
                                          ValueHandler<int> onChange, int selected);
    BaseDevContent& AddColorSchemeWidget(ValueHandler<engine::Color> onChange);
    BaseDevContent& AddStaticCameraPresetsWidget();
    BaseDevContent& AddInputWidget(std::string label, ValueHandler<const std::string&> setValue);
    BaseDevContent& AddInputIntWidget(std::string label, ValueHandler<int> setValue);
    BaseDevContent& AddInputFloatWidget(std::string label, ValueHandler<float> setValue);
    BaseDevContent& AddSwitchWidget(std::string label, std::vector<std::string> items, int currentIndex,
                                    ValueHandler<const std::string&> onChange);
    BaseDevContent& AddTumblerWidget(std::string label, bool isOn, ValueHandler<bool> onChange);
    BaseDevContent& AddSeparator(std::string label);
    BaseDevContent& AddSlider(std::string label, float value, float minValue, float maxValue,
                              ValueHandler<float> onChange);
    // For contents that list something of their own kind (and for tests of the menu's refusal).
    BaseDevContent& AddWidget(std::shared_ptr<Widget> widget);

private:
    std::vector<std::shared_ptr<Widget>> widgets;
    engine::ScopedConnection menuShown;
};

}  // namespace DevMenu
