// The developer menu as the off-screen GL renderer draws it: the open panel over the scene, the opacity
// slider changing the panel's pixels, and rows scrolled out of the list drawn nowhere.

#include <gtest/gtest.h>

#include "devmenu/BaseDevContent.h"
#include "devmenu/DevCanvas.h"
#include "devmenu/DevCanvasTemplate.h"
#include "devmenu/DevMenuManager.h"
#include "devmenu/dentist/DentistDevContent.h"
#include "devmenu/dentist/DentistMenuDevContent.h"
#include "engine/gl/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine::testing {
namespace {

using ::DevMenu::DevCanvas;

// Enough equal rows make the list taller than its view, which the scrolling test needs.
class ManyButtons : public ::DevMenu::BaseDevContent {
public:
    explicit ManyButtons(int count) {
        for (int i = 0; i < count; ++i) AddButtonWidget("row", "GO", [] {});
    }
};

class DevMenuDrawingTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be checked
        // again before going on.
        if (IsSkipped()) return;
        ::DevMenu::RegisterDevCanvas();
    }
    void TearDown() override {
        // The registrations are static; cleared here, the canvas template does not reach the next
        // test.
        Resources::ClearRegistrations();
        GlTest::TearDown();
    }

    // Inside this fixture the name hides the engine's Canvas type, which is why the scale factor
    // below is asked for with engine::Canvas written out.
    DevCanvas* Canvas() { return DevCanvas::Template().Instance(); }
    Rect RectOf(const Component* c) { return c->GetComponent<RectTransform>()->GetWorldRect(); }
    // Each call draws and captures a whole frame, so it shows the state at the time of the call. A
    // failed capture gives the clear colour.
    Color PixelAt(Vector2 p) {
        auto frame = Capture();
        return frame ? frame->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)) : Color::Clear();
    }
    // The content is set before the menu is shown. The frames run afterwards so that rectangles
    // and pixels read by the caller belong to the opened menu.
    void OpenWith(std::shared_ptr<::DevMenu::BaseDevContent> content) {
        ::DevMenu::DevMenuManager::Initialize(std::move(content));
        Canvas()->ChangeDevMenuVisibility(true);
        runner->RunFrames(2);
    }
};

TEST_F(DevMenuDrawingTest, TheOpenPanelCoversTheSceneAndTheOpacitySliderChangesItsPixels) {
    ::DevMenu::DevMenuManager::HideDevMenu();
    runner->RunFrames(2);
    // A spot of the panel with no control on it: just above its lower edge.
    Rect panel = RectOf(Canvas()->GetDevMenu());
    // Chosen while the menu is hidden, so the same pixel can be read first as bare scene and then
    // as panel. World y grows upwards: adding 2 moves up from the lower edge.
    const Vector2 spot(panel.x + panel.width * 0.5f, panel.y + 2.0f);
    const Color hidden = PixelAt(spot);

    OpenWith(std::make_shared<::DevMenu::BaseDevContent>());
    // The rectangle is read again after opening, while the spot stays fixed; the assertion makes
    // sure the panel really lies over it.
    panel = RectOf(Canvas()->GetDevMenu());
    ASSERT_TRUE(panel.Contains(spot));
    const Color shown = PixelAt(spot);
    EXPECT_GT(Distance(shown, hidden), 0.5f) << shown.ToString() << " over " << hidden.ToString();

    // The slider at its start (0) changes nothing until it is moved; moved to 0 the panel is see-through.
    auto* slider = Canvas()
                       ->GetDevMenu()
                       ->widgetsParent->GetGameObject()
                       ->GetComponentInChildren<::DevMenu::UISliderWidget>();
    // Moving to 0.5 first makes the later 0 a real change of value, as the slider already starts
    // at 0.
    slider->slider->SetValue(0.5f);
    runner->RunFrames(1);
    const Color half = PixelAt(spot);
    slider->slider->SetValue(0.0f);
    runner->RunFrames(1);
    const Color clear = PixelAt(spot);
    // At 0 the pixel equals the scene without the menu. The half value has to differ from both
    // ends, which shows a graded opacity and not a switch.
    EXPECT_LT(Distance(clear, hidden), 0.05f) << clear.ToString();
    EXPECT_GT(Distance(half, clear), 0.2f);
    EXPECT_GT(Distance(shown, half), 0.1f);
}

TEST_F(DevMenuDrawingTest, RowsScrolledOutOfTheListAreDrawnNowhere) {
    OpenWith(std::make_shared<ManyButtons>(30));
    ::DevMenu::DevMenu* menu = Canvas()->GetDevMenu();
    auto* view = menu->GetGameObject()->GetComponentInChildren<ScrollView>();
    // The title bar is found as the parent of the close button.
    const Rect title = RectOf(
        menu->buttonClose.Get()->GetTransform()->Parent()->GetGameObject()->GetComponent<RectTransform>());
    const Vector2 spot(title.x + title.width * 0.62f, title.Center().y);
    const Color titleColour = PixelAt(spot);

    // Scroll one row's button right under the title bar.
    auto buttons = menu->widgetsParent->GetGameObject()->GetComponentsInChildren<::DevMenu::UIButtonWidget>();
    // Fatal, because entry 10 is read below. A row from the middle of the list also leaves room to
    // scroll.
    ASSERT_GT(buttons.size(), 10u);
    const float scale = Canvas()->GetComponent<engine::Canvas>()->ScaleFactor();
    ::DevMenu::UIButtonWidget* row = buttons[10];
    // Rectangles are in screen pixels but the scroll offset is in canvas units, hence the
    // division. A larger offset moves rows up: a row centred at 200 with the spot at 500 and a
    // scale of 1.5 needs 200 units more.
    view->SetScrollOffset(view->ScrollOffset() + (spot.y - RectOf(row->button.Get()).Center().y) / scale);
    runner->RunFrames(1);
    ASSERT_TRUE(RectOf(row->button.Get()).Contains(spot)) << "the button lies under the title bar";
    // Together with the check above this sets up the case: the button's rectangle covers the spot,
    // yet the spot is outside the view. Otherwise the pixel check could pass with the button
    // simply elsewhere.
    ASSERT_FALSE(RectOf(view).Contains(spot));
    EXPECT_LT(Distance(PixelAt(spot), titleColour), 0.05f) << "the title bar, not the scrolled-away button";

    // Inside the view the same button shows.
    const Vector2 inside(spot.x, RectOf(view).YMax() - 3.0f);
    view->SetScrollOffset(view->ScrollOffset() + (inside.y - RectOf(row->button.Get()).Center().y) / scale);
    runner->RunFrames(1);
    ASSERT_TRUE(RectOf(row->button.Get()).Contains(inside));
    // The counterpart of the title bar check: a button that was never drawn, or that had the
    // title's colour, would pass the first check but not this one.
    EXPECT_GT(Distance(PixelAt(inside), titleColour), 0.3f);
}

// The code points of a UTF-8 text (the labels are well-formed).
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        // Plain char may be signed, and then bytes from 0x80 up would be negative and fall into
        // the first range.
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 further bytes, and each of
        // those adds 6. For D0 90: D0 & 1F is 10, shifted by 6 it is 400, and with the 10 from 90
        // the result is U+0410.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

TEST_F(DevMenuDrawingTest, TheUiFontHasAGlyphForEveryCharacterOfTheDentistLabels) {
    ASSERT_NE(parts.ui, nullptr);
    ASSERT_TRUE(Capture()) << "one drawn frame builds the font";
    Dev::CheatSettings settings;
    // The level list can stay empty, since only the row labels are checked and not the dropdown's
    // options.
    const std::vector<std::shared_ptr<::DevMenu::BaseDevContent>> contents = {
        std::make_shared<Dev::DentistDevContent>(
            settings, std::vector<std::shared_ptr<Molaris::Leveling::LevelData>>{}, true, true),
        std::make_shared<Dev::DentistMenuDevContent>(settings)};
    for (const auto& content : contents) {
        for (const auto& widget : content->Widgets()) {
            for (char32_t c : CodePoints(widget->Label)) {
                // A space draws nothing, so the font need not have a glyph for it.
                if (c == U' ') continue;
                EXPECT_TRUE(parts.ui->FontHasGlyph(c))
                    << widget->Label << ": U+" << std::hex << static_cast<int>(c);
            }
        }
    }
    EXPECT_TRUE(parts.ui->FontHasGlyph(U'А')) << "a Cyrillic capital A, as a check of the check";
    EXPECT_FALSE(parts.ui->FontHasGlyph(U'一')) << "and a character the font lacks";
}

}  // namespace
}  // namespace engine::testing
