/*
 * Nine Add methods share one path: Make clones the matching template and switches the copy on,
 * then the view's Init takes the descriptor's values and handlers. The templates, list container,
 * close button and opacity image are public references that must be filled from outside. Awake
 * links the close button to the closed event; SetOpacity works on its own.
 */
#include "devmenu/DevMenu.h"

#include "engine/base/Exceptions.h"
#include "engine/core/TypeName.h"

namespace DevMenu {

// The check comes before the copy, so a missing template or container throws and leaves nothing
// half made in the list. The copy is switched on because the templates are kept hidden.
template <class View>
View* DevMenu::Make(const engine::Ref<View>& viewTemplate) {
    if (!viewTemplate || !widgetsParent)
        throw engine::InvalidOperationException("The developer menu has no template for " +
                                                std::string(engine::TypeName<View>()));
    View* view = engine::Instantiate(*viewTemplate, widgetsParent.Get());
    view->GetGameObject()->SetActive(true);
    return view;
}

// The close button has to be set before this runs, as the link is made here and nowhere else in
// the class.
void DevMenu::Awake() {
    if (buttonClose) Listen(buttonClose->onClick(), &DevMenu::OnCloseButtonClick);
}

// Only alpha is replaced: 0.5 on a colour of (0.2, 0.2, 0.2, 1) gives (0.2, 0.2, 0.2, 0.5). The
// value is not clamped here.
void DevMenu::SetOpacity(float value) {
    engine::Image* image = menuOpacityImage.Get();
    if (!image) return;
    engine::Color c = image->Color();
    c.a = value;
    image->SetColor(c);
}

UIButtonWidget* DevMenu::AddButton(const ButtonWidget& widget) {
    UIButtonWidget* view = Make(buttonWidgetTemplate);
    view->Init(widget.Label, widget.Text, widget.OnClick);
    return view;
}

UIColorWidget* DevMenu::AddColor(const ColorWidget& widget) {
    UIColorWidget* view = Make(colorWidgetTemplate);
    view->Init(widget.Label, widget.CurrentColor, widget.OnChange);
    return view;
}

// A descriptor built without a handler supplies a fallback bound to itself, so it must live as
// long as the view can call it.
UIInputWidget* DevMenu::AddInputField(const InputWidget& widget) {
    UIInputWidget* view = Make(inputWidgetTemplate);
    view->Init(widget.Label, widget.SetValue);
    return view;
}

UISwitchWidget* DevMenu::AddSwitcher(const SwitchWidget& widget) {
    UISwitchWidget* view = Make(switchWidgetTemplate);
    view->Init(widget.Label, widget.Items, widget.CurrentIndex, widget.OnChange);
    return view;
}

UITumblerWidget* DevMenu::AddTumbler(const TumblerWidget& widget) {
    UITumblerWidget* view = Make(tumblerWidgetTemplate);
    view->Init(widget.Label, widget.IsOn, widget.OnChange);
    return view;
}

UISeparatorWidget* DevMenu::AddSeparator(const SeparatorWidget& widget) {
    UISeparatorWidget* view = Make(separatorWidgetTemplate);
    view->Init(widget.Label);
    return view;
}

UISliderWidget* DevMenu::AddSlider(const SliderWidget& widget) {
    UISliderWidget* view = Make(sliderWidgetTemplate);
    view->Init(widget.Label, widget.Value, widget.MinValue, widget.MaxValue, widget.OnChange);
    return view;
}

// The selected index goes last here, after the handler, while the switcher takes its index before
// the handler.
UIDropdownWidget* DevMenu::AddDropdown(const DropdownWidget& widget) {
    UIDropdownWidget* view = Make(dropdownWidgetTemplate);
    view->Init(widget.Label, widget.Options(), widget.OnChange(), widget.SelectedIndex());
    return view;
}

UIRadioButtonsWidget* DevMenu::AddRadioButtons(const RadioButtonsWidget& widget) {
    UIRadioButtonsWidget* view = Make(radiobuttonsWidgetTemplate);
    view->Init(widget.Label, widget.Options(), widget.OnChange(), widget.SelectedIndex());
    return view;
}

}  // namespace DevMenu
