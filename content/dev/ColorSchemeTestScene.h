#pragma once
// "ColorSchemeTestScene": a small scene for trying the colour-scheme and camera tools of the developer
// menu. The "TestCanvas" holds an image, a styled text and two marked images; the world holds a line, a 3D
// text and a sphere whose material has two colour properties. The shipped storage is stood in for by one
// made here (one scheme per target, the marked images through id 7). ColorSchemeTestMain builds the menu
// with both tools on its first frame, open when asked.

#include <memory>

#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "engine/core/Behaviour.h"

namespace Molaris::Content {

class ColorSchemeTestMain final : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "ColorSchemeTestScene";
    static constexpr int kMarkerId = 7;

    void Start() override;

    bool openAtStart = false;
};

// Registers the scene; `openMenu` opens the menu as soon as it is built.
void RegisterColorSchemeTestScene(bool openMenu = false);

}  // namespace Molaris::Content
