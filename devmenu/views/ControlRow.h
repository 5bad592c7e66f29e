#pragma once
// Composite views are stacks of the menu's rows, one control (with its label) per row. Showing or hiding a
// control shows or hides its row: the control's parent, unless that is the view itself.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace DevMenu {

inline void ShowControlRow(const engine::Component* view, engine::Component* control, bool shown) {
    if (!control) return;
    engine::GameObject* row = control->GetGameObject();
    if (engine::GameObject* parent = row->ParentObject(); parent && parent != view->GetGameObject())
        row = parent;
    row->SetActive(shown);
}

}  // namespace DevMenu
