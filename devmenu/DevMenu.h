#pragma once
// The menu panel: turns each descriptor into a view made from the matching template, as the last child of
// the list container, and reports its close button. Views are added, never removed.

#include "devmenu/Widgets.h"
#include "devmenu/views/UIButtonWidget.h"
#include "devmenu/views/UIColorWidget.h"
#include "devmenu/views/UIDropdownWidget.h"
#include "devmenu/views/UIInputWidget.h"
#include "devmenu/views/UIRadioButtonsWidget.h"
#include "devmenu/views/UISeparatorWidget.h"
#include "devmenu/views/UISliderWidget.h"
#include "devmenu/views/UISwitchWidget.h"
#include "devmenu/views/UITumblerWidget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace DevMenu {

class DevMenu final : public engine::Behaviour {
public:
    engine::EventSource<> OnClose() { return closed; }

    UIButtonWidget* AddButton(const ButtonWidget& widget);
    UIColorWidget* AddColor(const ColorWidget& widget);
    UIInputWidget* AddInputField(const InputWidget& widget);
    UISwitchWidget* AddSwitcher(const SwitchWidget& widget);
    UITumblerWidget* AddTumbler(const TumblerWidget& widget);
    UISeparatorWidget* AddSeparator(const SeparatorWidget& widget);
    UISliderWidget* AddSlider(const SliderWidget& widget);
    UIDropdownWidget* AddDropdown(const DropdownWidget& widget);
    UIRadioButtonsWidget* AddRadioButtons(const RadioButtonsWidget& widget);

    // The alpha of the opacity image (its colour kept); nothing without one.
    void SetOpacity(float value);

    void Awake() override;
    void OnCloseButtonClick() { closed.Raise(); }

    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Transform> widgetsParent;
    engine::Ref<engine::Image> menuOpacityImage;
    engine::Ref<UIButtonWidget> buttonWidgetTemplate;
    engine::Ref<UISwitchWidget> switchWidgetTemplate;
    engine::Ref<UIColorWidget> colorWidgetTemplate;
    engine::Ref<UIInputWidget> inputWidgetTemplate;
    engine::Ref<UITumblerWidget> tumblerWidgetTemplate;
    engine::Ref<UISeparatorWidget> separatorWidgetTemplate;
    engine::Ref<UISliderWidget> sliderWidgetTemplate;
    engine::Ref<UIDropdownWidget> dropdownWidgetTemplate;
    engine::Ref<UIRadioButtonsWidget> radiobuttonsWidgetTemplate;

private:
    // A copy of the template, switched on, last under the list container.
    template <class View>
    View* Make(const engine::Ref<View>& viewTemplate);

    engine::Event<> closed;
};

}  // namespace DevMenu
