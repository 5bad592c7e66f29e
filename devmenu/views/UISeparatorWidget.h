#pragma once
// A heading between groups of controls.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UISeparatorWidget final : public engine::Behaviour {
public:
    void Init(const std::string& text) { label->SetText(text); }

    engine::Ref<engine::Text> label;
};

}  // namespace DevMenu
