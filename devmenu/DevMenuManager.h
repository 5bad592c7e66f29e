#pragma once
// The developer menu's entry point: makes the scene's canvas if there is none and fills its menu from a
// content, in the content's order. A kind of control the menu cannot show yet (or an empty entry) stops the
// walk with NotImplementedException; the controls made before it stay. A second content's controls follow
// the first's.

#include <memory>

#include "devmenu/BaseDevContent.h"

namespace DevMenu {

class DevMenuManager {
public:
    DevMenuManager() = delete;

    static void Initialize(std::shared_ptr<BaseDevContent> baseDevContent);
    static void HideDevMenu();
};

}  // namespace DevMenu
