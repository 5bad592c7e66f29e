/*
 * Builds an inactive colour-scheme view by copying the menu's row templates under a new root and
 * storing the inner controls in the view's fields. Rows are created in their display order, since
 * the vertical layout stacks children in that order.
 */
#include "devmenu/colorschemes/ColorSchemesTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace DevMenu {

namespace {

engine::Dropdown* DropdownRow(const UIDropdownWidget& row, engine::Transform* parent, const char* label) {
    // The row template may itself be inactive, so the copy is switched on. The caller gets the
    // inner dropdown, not the row.
    UIDropdownWidget* copy = engine::Instantiate(row, parent);
    copy->GetGameObject()->SetActive(true);
    copy->label->SetText(label);
    return copy->dropdown.Get();
}

}  // namespace

UIColorSchemesWidget* BuildColorSchemesTemplate(engine::Transform* templates,
                                                const UIDropdownWidget& dropdownRow,
                                                const UIColorWidget& colorRow,
                                                const UIButtonWidget& buttonRow) {
    engine::GameObject* root = engine::CreateUiObject("ColorSchemesWidget", templates);
    // Only the root is switched off; the rows below are active, so activating a copy of the root
    // is enough to show them.
    root->SetActive(false);
    auto* stack = root->AddComponent<engine::VerticalLayoutGroup>();
    stack->SetChildControlHeight(true);
    stack->SetSpacing(2);
    auto* view = root->AddComponent<UIColorSchemesWidget>();
    engine::Transform* t = root->GetTransform();
    view->schemesList = DropdownRow(dropdownRow, t, "Scheme");
    view->presetsList = DropdownRow(dropdownRow, t, "Preset");
    view->propertiesList = DropdownRow(dropdownRow, t, "Property");
    UIColorWidget* color = engine::Instantiate(colorRow, t);
    color->GetGameObject()->SetActive(true);
    view->colorWidget = color;
    UIButtonWidget* revert = engine::Instantiate(buttonRow, t);
    revert->GetGameObject()->SetActive(true);
    // The row has two texts: the label is blanked and the caption goes into the other one.
    revert->label->SetText("");
    revert->text->SetText("Revert");
    view->revertButton = revert->button;
    engine::GameObject* strip = engine::CreateUiObject("Gradient", t);
    // The strip isn't copied from a row template, so its height of 24 is set here.
    strip->AddComponent<engine::LayoutElement>()->SetPreferredHeight(24);
    view->gradientImage = strip->AddComponent<engine::RawImage>();
    return view;
}

}  // namespace DevMenu
