// The attribution test panel: the app id shown (never the developer key), and its buttons send the test
// event and the test purchase with their parameters in order.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "services/attribution/TestAppsflyer.h"
#include "services/attribution/VxAppsflyerSettings.h"
#include "tests/services/support/RecordingGui.h"
#include "tests/services/support/RecordingPlugin.h"

namespace {

using engine::android::JavaKind;
using engine::android::JavaValue;
using Strings = std::vector<std::string>;

// The panel is drawn twice because gui.press names one button at a time. The first pass presses
// the event button and the second the purchase button, so the recorded calls come in that order.
TEST(TestAppsflyerTest, ShowsTheAppIdButNotTheKeyAndSendsTheTestEventAndPurchase) {
    engine::HeadlessRunner runner;
    services_testing::RecordingPlugin plugin(
        "com.vxkit.VxAppsflyerManager.VxAppsflyerManager",
        {{"VxAppsflyerLogRichEvent",
          {JavaKind::String, JavaKind::Int, JavaKind::StringArray, JavaKind::StringArray},
          {}}});
    VxAppsflyerSettings::Instance()->appID = "com.molaris.app";
    // The value must contain the word "secret", as the label check below searches for that word.
    // With another key that check would find nothing whatever the panel showed.
    VxAppsflyerSettings::Instance()->devKey = "very-secret";
    services_testing::RecordingGui gui;
    auto* panel = engine::GameObject::Create("panel")->AddComponent<TestAppsflyer>();
    gui.press = "Send Event = TEST";
    panel->OnGUI();
    gui.press = "Send Purchase = 0.66$";
    panel->OnGUI();
    ASSERT_EQ(gui.buttons.size(), 8u);
    EXPECT_EQ(gui.buttons[0].label, "APP ID = com.molaris.app");
    for (const auto& button : gui.buttons) EXPECT_EQ(button.label.find("secret"), std::string::npos);
    auto calls = plugin.Calls();
    // Each of the two presses sends one call. This is an ASSERT because the lines below index
    // calls[0] and calls[1].
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{"TEST", 1, Strings{"af_param_1"}, Strings{"080"}}));
    // The 4 is the number of name and value pairs, and the two arrays match by position: index 1
    // pairs af_currency with USD.
    EXPECT_EQ(calls[1].args,
              (std::vector<JavaValue>{"af_purchase", 4,
                                      Strings{"af_content_id", "af_currency", "af_revenue", "af_quantity"},
                                      Strings{"com.some.id", "USD", "0.99", "1"}}));
}

}  // namespace
