#pragma once
// The template of the colour-scheme view, made from the menu's own row templates: three dropdown rows
// (scheme, preset, property), the colour row, a revert button row and the gradient preview strip, stacked.
// Each dropdown sits in its own row, so showing or hiding a dropdown's row takes its label along.

#include "devmenu/colorschemes/UIColorSchemesWidget.h"
#include "devmenu/views/UIButtonWidget.h"
#include "devmenu/views/UIDropdownWidget.h"
#include "engine/core/Transform.h"

namespace DevMenu {

UIColorSchemesWidget* BuildColorSchemesTemplate(engine::Transform* templates,
                                                const UIDropdownWidget& dropdownRow,
                                                const UIColorWidget& colorRow,
                                                const UIButtonWidget& buttonRow);

}  // namespace DevMenu
