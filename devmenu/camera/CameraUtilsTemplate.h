#pragma once
// The template of the camera tool, made from the menu's own row templates: the camera dropdown, the
// listing button, the preset dropdown, the apply button, and the size (1 to 120) and distance (-20 to 20)
// sliders, stacked.

#include "devmenu/camera/UICameraUtilsWidget.h"
#include "devmenu/views/UIButtonWidget.h"
#include "devmenu/views/UIDropdownWidget.h"
#include "devmenu/views/UISliderWidget.h"
#include "engine/core/Transform.h"

namespace DevMenu {

UICameraUtilsWidget* BuildCameraUtilsTemplate(engine::Transform* templates,
                                              const UIDropdownWidget& dropdownRow,
                                              const UIButtonWidget& buttonRow,
                                              const UISliderWidget& sliderRow);

}  // namespace DevMenu
