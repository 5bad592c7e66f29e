// The open list of a dropdown stays on the screen: placed below, above or pushed inside, and, when it has
// more entries than the screen holds, showing what fits and scrolling by a drag, with a pick made by a press
// released without one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace engine::testing {
namespace {

class DropdownListTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        canvas = CreateCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    Dropdown* MakeDropdown(Vector2 corner, int entries) {
        GameObject* object = CreateUiObject("Dropdown", canvas->GetTransform());
        auto* rect = object->GetComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({120, 20});
        rect->SetAnchoredPosition(corner + Vector2(60, 10));
        object->AddComponent<Image>();
        auto* dropdown = object->AddComponent<Dropdown>();
        std::vector<std::string> names;
        for (int i = 0; i < entries; ++i) names.push_back("entry " + std::to_string(i));
        dropdown->AddOptions(names);
        return dropdown;
    }
    // Whether the frame shows the list (white, or the chosen entry's light grey) anywhere in a column at x.
    static bool WhiteInColumn(const Texture2D& frame, int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const Color c = frame.GetPixel(x, y);
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) return true;
        }
        return false;
    }

    Ref<Canvas> canvas;
};

TEST_F(DropdownListTest, AListTallerThanTheScreenStaysOnItAndScrollsByADrag) {
    // 30 entries of 20 px on a 240 px screen: 12 fit.
    Dropdown* dropdown = MakeDropdown({20, 110}, 30);
    std::vector<int> picks;
    dropdown->onValueChanged().Add([&](int v) { picks.push_back(v); });
    auto& script = Input::UseBackend<ScriptedInput>();
    script.Press(2, {80, 120}).Release(3, {80, 120});  // opens the list
    runner->RunFrames(6);
    ASSERT_TRUE(dropdown->IsExpanded());
    auto frame = Capture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(WhiteInColumn(*frame, 110, 0, 3)) << "the list reaches the bottom edge";
    EXPECT_TRUE(WhiteInColumn(*frame, 110, kHeight - 3, kHeight)) << "and the top edge, inside the screen";

    // Dragging up by five rows, then a plain press on the top row, picks entry 5.
    const std::int64_t f = 20;
    script.Press(f, {60, 200});
    for (int i = 1; i <= 5; ++i) script.MoveTo(f + i, {60, 200.0f + 20.0f * static_cast<float>(i) + 2.0f});
    script.Release(f + 6, {60, 302});
    script.Press(f + 10, {60, kHeight - 5.0f}).Release(f + 11, {60, kHeight - 5.0f});
    runner->RunFrames(40);
    EXPECT_EQ(picks, std::vector<int>{5});
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownListTest, AShortListNearTheBottomOpensAboveTheDropdown) {
    Dropdown* dropdown = MakeDropdown({20, 10}, 3);
    auto& script = Input::UseBackend<ScriptedInput>();
    script.Press(2, {80, 20}).Release(3, {80, 20});
    script.Press(6, {80, 45}).Release(7, {80, 45});  // the last entry, the row just above the dropdown
    runner->RunFrames(10);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace engine::testing
