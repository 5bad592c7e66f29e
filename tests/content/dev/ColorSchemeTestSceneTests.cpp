// The colour-scheme test scene run headless: its menu holds both tools, and the first scheme recolours the
// image when the menu first shows.

#include <gtest/gtest.h>

#include "content/dev/ColorSchemeTestScene.h"
#include "devmenu/DevCanvas.h"
#include "devmenu/camera/UICameraUtilsWidget.h"
#include "devmenu/colorschemes/UIColorSchemesWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace {

// Starts the scene, lets it run three frames and then compares the image's colour with the preset
// the schemes widget holds as current. The registrations, the resource cache and the screen size
// are global, so the test clears them itself at the end.
TEST(ColorSchemeTestScene, OpenedTheMenuShowsBothToolsAndTheImageTakesTheFirstPreset) {
    engine::Screen::SetSize(1280, 720);
    {
        // Lives in its own block so that the runner is gone before the resources are cleared
        // below.
        engine::HeadlessRunner runner;
        Molaris::Content::RegisterColorSchemeTestScene(true);
        runner.Start(Molaris::Content::ColorSchemeTestMain::kSceneName);
        auto* image = engine::GameObject::Find("Image")->GetComponent<engine::Image>();
        runner.RunFrames(3);
        auto* list = DevMenu::DevCanvas::Template().Instance()->GetDevMenu()->widgetsParent->GetGameObject();
        auto* schemes = list->GetComponentInChildren<DevMenu::UIColorSchemesWidget>();
        ASSERT_NE(schemes, nullptr);
        EXPECT_NE(list->GetComponentInChildren<DevMenu::UICameraUtilsWidget>(), nullptr);
        // Checked before the colour: until the first selection is done there may be no current
        // preset to compare with.
        ASSERT_TRUE(schemes->FirstSelectionDone());
        ASSERT_NE(schemes->CurrentPreset(), nullptr);
        EXPECT_EQ(image->Color(), schemes->CurrentPreset()->Colors[0]);
        EXPECT_EQ(schemes->schemesList->Options().size(), 6u);
    }
    engine::Resources::ClearRegistrations();
    engine::Resources::ClearCache();
    engine::Screen::Reset();
}

}  // namespace
