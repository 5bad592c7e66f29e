#pragma once
// An on/off button that shows "ON" or "OFF"; each click flips it and reports the new state.

#include <string>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UITumblerWidget final : public engine::Behaviour {
public:
    static constexpr const char* ON = "ON";
    static constexpr const char* OFF = "OFF";

    void Init(const std::string& labelText, bool enabled, ValueHandler<bool> onChange);
    bool IsEnabled() const { return isEnabled; }

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> text;

private:
    bool isEnabled = false;
};

}  // namespace DevMenu
