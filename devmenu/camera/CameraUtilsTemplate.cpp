/*
 * Assembles the camera tool by cloning the menu's existing rows under one hidden root and wiring
 * their inner controls to the view's fields. The small helpers each copy a row, set its captions
 * and hand back the part the view needs. Rows appear in the order they are created, so moving a
 * call moves the control.
 */
#include "devmenu/camera/CameraUtilsTemplate.h"

#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace DevMenu {

namespace {

// The source rows are hidden templates, so each copy is switched on by itself; it still stays
// unseen while the root is off.
template <class Row>
Row* Copy(const Row& row, engine::Transform* parent) {
    Row* copy = engine::Instantiate(row, parent);
    copy->GetGameObject()->SetActive(true);
    return copy;
}

engine::Dropdown* DropdownRow(const UIDropdownWidget& row, engine::Transform* parent, const char* label) {
    UIDropdownWidget* copy = Copy(row, parent);
    copy->label->SetText(label);
    return copy->dropdown.Get();
}

engine::Button* ButtonRow(const UIButtonWidget& row, engine::Transform* parent, const char* caption) {
    UIButtonWidget* copy = Copy(row, parent);
    // The caption goes on the button itself, so the row's side label is blanked to drop the
    // template's text.
    copy->label->SetText("");
    copy->text->SetText(caption);
    return copy->button.Get();
}

// Returns the whole row, unlike the other helpers, because the caller needs both the slider and
// its value text.
UISliderWidget* SliderRow(const UISliderWidget& row, engine::Transform* parent, const char* label, float min,
                          float max) {
    UISliderWidget* copy = Copy(row, parent);
    copy->labelText->SetText(label);
    copy->slider->SetMinValue(min);
    copy->slider->SetMaxValue(max);
    // "F0" prints no decimals, so the limits 1 and 120 read "1" and "120".
    copy->minValue->SetText(engine::ToString(min, "F0"));
    copy->maxValue->SetText(engine::ToString(max, "F0"));
    return copy;
}

}  // namespace

UICameraUtilsWidget* BuildCameraUtilsTemplate(engine::Transform* templates,
                                              const UIDropdownWidget& dropdownRow,
                                              const UIButtonWidget& buttonRow,
                                              const UISliderWidget& sliderRow) {
    engine::GameObject* root = engine::CreateUiObject("CameraUtilsWidget", templates);
    // Switched off before the rows are added, so the template is not shown while being built.
    root->SetActive(false);
    auto* stack = root->AddComponent<engine::VerticalLayoutGroup>();
    stack->SetChildControlHeight(true);
    stack->SetSpacing(2);
    auto* view = root->AddComponent<UICameraUtilsWidget>();
    engine::Transform* t = root->GetTransform();
    view->cameraDropdown = DropdownRow(dropdownRow, t, "Camera");
    view->enumerateCamerasButton = ButtonRow(buttonRow, t, "List cameras");
    view->presetsDropdown = DropdownRow(dropdownRow, t, "Preset");
    view->applyPresetButton = ButtonRow(buttonRow, t, "Apply preset");
    UISliderWidget* size = SliderRow(sliderRow, t, "Size", 1.0f, 120.0f);
    view->cameraSizeSlider = size->slider;
    // The tool writes to the row's own value text, so no extra label is created.
    view->cameraSizeLabel = size->sliderValue;
    UISliderWidget* distance = SliderRow(sliderRow, t, "Distance", -20.0f, 20.0f);
    view->cameraDistanceSlider = distance->slider;
    view->cameraDistanceLabel = distance->sliderValue;
    return view;
}

}  // namespace DevMenu
