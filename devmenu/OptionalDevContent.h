#pragma once
// A ready-made content for games with switchable backgrounds: unlock-all, the UI/UX switch, the background
// switch and colour, then a "Game settings" separator after which a subclass adds its own controls.

#include <string>
#include <vector>

#include "devmenu/BaseDevContent.h"

namespace DevMenu {

class OptionalDevContent : public BaseDevContent {
public:
    OptionalDevContent(std::vector<std::string> backgrounds, int currentIndex, engine::Color currentColor) {
        AddButtonWidget("Unlock all", "UNLOCK", [this] { OnUnlockAll(); });
        AddTumblerWidget("UI/UX", true, [this](bool on) { OnChangeUIUX(on); });
        AddSwitchWidget("Background", std::move(backgrounds), currentIndex,
                        [this](const std::string& name) { OnChangeBackground(name); });
        AddColorWidget("BackgroundColor", currentColor,
                       [this](engine::Color c) { OnChangeBackgroundColor(c); });
        AddSeparator("Game settings");
    }

    virtual void OnUnlockAll() = 0;
    virtual void OnChangeUIUX(bool isActive) = 0;
    virtual void OnChangeBackground(const std::string& backgroundName) = 0;
    virtual void OnChangeBackgroundColor(engine::Color backgroundColor) = 0;
};

}  // namespace DevMenu
