// The vibration test panel: one button per kind in the designers' order, laid out down the screen, each
// playing its kind.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "services/vibration/TestVibration.h"
#include "tests/services/support/RecordingGui.h"
#include "tests/services/support/RecordingPlugin.h"
#include "tests/support/TempPrefs.h"

namespace {

using engine::android::JavaKind;
using engine::android::JavaValue;

TEST(TestVibrationTest, DrawsOneButtonPerKindDownTheScreenAndPlaysThePressedOne) {
    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
    // Round numbers that make the layout easy to check: a button 800 wide on a screen of 1000
    // leaves 100 on each side.
    engine::Screen::SetSize(1000, 2000);
    services_testing::RecordingPlugin plugin(
        "com.vxkit.VxVibrationManager.VxVibrationManager",
        {{"VxVibrationManagerPlayVibration", {JavaKind::Long, JavaKind::Int, JavaKind::Boolean}, {}}});
    services_testing::RecordingGui gui;
    // Must be set before OnGUI, because the back end compares each caption with it while drawing
    // and answers true for the match.
    gui.press = "- ImpactHeavy";
    auto* panel = engine::GameObject::Create("panel")->AddComponent<TestVibration>();
    panel->OnGUI();
    // Comes before the assertions, since a failing ASSERT returns at once and would leave this
    // screen size to the next test.
    engine::Screen::Reset();
    ASSERT_EQ(gui.buttons.size(), 14u);
    EXPECT_EQ(gui.buttons.front().label, "- Standard");
    EXPECT_EQ(gui.buttons.back().label, "- Selection");
    EXPECT_EQ(gui.buttons[0].fontSize, 70);
    EXPECT_FLOAT_EQ(gui.buttons[2].rect.x, 100.0f);
    // The third button, index 2: 0.03 + 2 * 0.06 = 0.15 of the height, so 300 on a screen of 2000.
    EXPECT_FLOAT_EQ(gui.buttons[2].rect.y, 2000.0f * (0.03f + 2 * 0.06f));
    EXPECT_FLOAT_EQ(gui.buttons[2].rect.width, 800.0f);
    EXPECT_FLOAT_EQ(gui.buttons[2].rect.height, 100.0f);
    auto calls = plugin.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // Duration, amplitude and the low flag of the heavy impact, sent once although fourteen
    // buttons were drawn.
    EXPECT_EQ(calls[0].args,
              (std::vector<JavaValue>{JavaValue(std::int64_t{35}), JavaValue(200), JavaValue(false)}));
}

}  // namespace
