#pragma once
// Whether the shipped scenes host the developer menu (development builds, "--dev-menu"): when they do, the
// level scene gets the level host and the menu scene the menu host (devmenu/dentist/DentistHosts.h), and the
// "DevCanvas" template is registered. Off by default: the game's scenes build no developer content.

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"

namespace Molaris::Content {

struct DevMenuHosting {
    bool hosted = false;
    // Opens the menu as soon as it is built (for captures of the open menu).
    bool openAtStart = false;
};

// In a release build hosting stays off whatever is asked.
void SetDevMenuHosting(DevMenuHosting hosting);
const DevMenuHosting& GetDevMenuHosting();

// Adds the host to a freshly built scene when hosting is on; does nothing otherwise.
void HostDevMenu(const GameScene& scene);
void HostDevMenu(const MenuScene& scene);

}  // namespace Molaris::Content
