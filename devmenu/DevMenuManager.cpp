/*
 * Turns a content's list of descriptors into controls on the canvas. The canvas is made first,
 * then told to hold the content, and then each entry is matched by its runtime type and passed to
 * the menu's Add method for that kind.
 */
#include "devmenu/DevMenuManager.h"

#include "devmenu/DevCanvas.h"
#include "engine/base/Exceptions.h"

namespace DevMenu {

void DevMenuManager::Initialize(std::shared_ptr<BaseDevContent> content) {
    // Refused before the canvas is touched, so a null content changes nothing.
    if (!content) throw engine::ArgumentNullException("baseDevContent");
    DevCanvas::Template().Instantiate();
    DevCanvas* canvas = DevCanvas::Template().Instance();
    // Handlers may point back into the content or its descriptors, so the canvas takes a share of
    // it before views are made.
    canvas->Hold(content);
    for (const std::shared_ptr<Widget>& entry : content->Widgets()) {
        ::DevMenu::DevMenu& menu = *DevCanvas::Template().Instance()->GetDevMenu();
        Widget* widget = entry.get();
        if (auto* w = dynamic_cast<ButtonWidget*>(widget)) {
            menu.AddButton(*w);
        } else if (auto* w = dynamic_cast<ColorWidget*>(widget)) {
            menu.AddColor(*w);
        } else if (auto* w = dynamic_cast<InputWidget*>(widget)) {
            menu.AddInputField(*w);
        } else if (auto* w = dynamic_cast<SwitchWidget*>(widget)) {
            menu.AddSwitcher(*w);
        } else if (auto* w = dynamic_cast<TumblerWidget*>(widget)) {
            menu.AddTumbler(*w);
        } else if (auto* w = dynamic_cast<SeparatorWidget*>(widget)) {
            menu.AddSeparator(*w);
        } else if (auto* w = dynamic_cast<SliderWidget*>(widget)) {
            menu.AddSlider(*w);
        } else if (auto* w = dynamic_cast<DropdownWidget*>(widget)) {
            menu.AddDropdown(*w);
        } else if (auto* w = dynamic_cast<RadioButtonsWidget*>(widget)) {
            menu.AddRadioButtons(*w);
        } else {
            // A null entry fails every cast above and lands here, hence the test before Label is
            // read. Colour scheme and static camera preset descriptors land here as well.
            throw engine::NotImplementedException(
                widget ? "The developer menu cannot show a widget of this kind: " + widget->Label
                       : std::string("The developer menu cannot show an empty widget entry"));
        }
    }
}

void DevMenuManager::HideDevMenu() {
    DevCanvas::Template().Instance()->ChangeDevMenuVisibility(false);
}

}  // namespace DevMenu
