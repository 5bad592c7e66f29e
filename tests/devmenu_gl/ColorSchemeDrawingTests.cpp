// A colour scheme chosen in the open menu, as the off-screen GL renderer draws it: the image's pixels take
// the preset's colour, a colour edit follows, and revert brings the original look back.

#include <gtest/gtest.h>

#include "devmenu/BaseDevContent.h"
#include "devmenu/DevCanvas.h"
#include "devmenu/DevCanvasTemplate.h"
#include "devmenu/DevMenuManager.h"
#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "devmenu/colorschemes/UIColorSchemesWidget.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine::testing {
namespace {

// A menu content whose own part is just the colour scheme row, so no game content is needed to
// open it.
class SchemeOnly : public ::DevMenu::BaseDevContent {
public:
    SchemeOnly() { AddColorSchemeWidget(nullptr); }
};

class ColorSchemeDrawingTest : public GlTest {
protected:
    void TearDown() override {
        // Registrations and cached resources are static and outlast a test. Left in place, this
        // test's storage and canvas template would be found by the next one.
        Resources::ClearRegistrations();
        Resources::ClearCache();
        GlTest::TearDown();
    }
};

TEST_F(ColorSchemeDrawingTest, ASchemeVisiblyRecoloursAnImageAndRevertRestoresIt) {
    ::DevMenu::RegisterDevCanvas();
    Canvas* canvas = CreateCanvas("TestCanvas");
    GameObject* object = CreateUiObject("Image", canvas->GetTransform());
    auto* rect = object->GetComponent<RectTransform>();
    // Anchored to the top right corner: with a size of 200 by 120 and an inset of 20, the centre
    // lies 120 left of the corner and 80 below it. The test reads that point while the menu is
    // open, so the panel must not cover it.
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({200, 120});
    rect->SetAnchoredPosition({-20, -20});
    auto* image = object->AddComponent<Image>();
    image->SetColor(Color(0, 0, 1, 1));

    auto storage = std::make_shared<ColorSchemeEditor::ColorSchemeStorage>();
    ColorSchemeEditor::ColorScheme scheme("Image", ColorSchemeEditor::SchemeType::UiImage, image);
    ColorSchemeEditor::ColorSchemePreset red(1);
    red.PresetAlias = "Red";
    red.Colors[0] = Color(1, 0, 0, 1);
    // The preset goes in before the scheme is added to the storage, since push_back stores a copy
    // of the scheme as it is then.
    scheme.EditablePresets().push_back(red);
    storage->EditableSchemes().push_back(scheme);
    // The test passes the storage to no one, so the menu can reach it only under this name. It has
    // to be registered before the content is built.
    Resources::Register("ColorSchemeStorage", storage);

    // Draws a new frame on each call. A failed capture gives the clear colour, which is far from
    // every colour expected below, so it fails the check.
    auto pixel = [&] {
        const Vector2 c = rect->GetWorldRect().Center();
        auto frame = Capture();
        return frame ? frame->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y)) : Color::Clear();
    };
    runner->RunFrames(1);
    EXPECT_LT(Distance(pixel(), Color(0, 0, 1, 1)), 0.05f);

    ::DevMenu::DevMenuManager::Initialize(std::make_shared<SchemeOnly>());
    ::DevMenu::DevCanvas::Template().Instance()->ChangeDevMenuVisibility(true);
    // Nobody picks a preset here: opening the menu is enough to apply the only one.
    runner->RunFrames(2);
    EXPECT_LT(Distance(pixel(), Color(1, 0, 0, 1)), 0.05f) << pixel().ToString();

    auto* view = ::DevMenu::DevCanvas::Template()
                     .Instance()
                     ->GetDevMenu()
                     ->GetGameObject()
                     ->GetComponentInChildren<::DevMenu::UIColorSchemesWidget>();
    ASSERT_NE(view, nullptr);
    view->colorWidget->SetCurrentColor(Color(0, 1, 0, 1));
    runner->RunFrames(1);
    EXPECT_LT(Distance(pixel(), Color(0, 1, 0, 1)), 0.05f) << pixel().ToString();
    // Revert leads back to the image's own blue from before the menu opened, not to the preset's
    // red.
    view->OnRevertPreset();
    runner->RunFrames(1);
    EXPECT_LT(Distance(pixel(), Color(0, 0, 1, 1)), 0.05f) << pixel().ToString();
}

}  // namespace
}  // namespace engine::testing
