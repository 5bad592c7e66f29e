/*
 * Draws a manual test panel in which each Button call both places a button and tells whether it
 * was pressed. A press goes straight to VxAppsflyerManager, which passes it on to the plug-in. No
 * state is kept between calls, so position and font size follow the current screen.
 */
#include "services/attribution/TestAppsflyer.h"

#include "engine/gui/Gui.h"
#include "engine/input/Screen.h"
#include "services/attribution/VxAppsflyerManager.h"
#include "services/attribution/VxAppsflyerSettings.h"

namespace {

// A full-width button (10 % from the left, 80 % wide, 6 % tall) whose top is `top` of the screen height.
engine::Rect ButtonAt(float top) {
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    return engine::Rect(width * 0.1f, height * top, width * 0.8f, height * 0.06f);
}

}  // namespace

void TestAppsflyer::OnGUI() {
    const int fontSize = static_cast<int>(static_cast<float>(engine::Screen::Height()) * 0.035f);
    // Serves as a label: the result is ignored, so pressing it does nothing.
    engine::Gui::Button(ButtonAt(0.21f), "APP ID = " + VxAppsflyerSettings::AppID(), fontSize);
    // Needs an earlier SetUserConsent from elsewhere; without it Initialize asks the application
    // to quit.
    if (engine::Gui::Button(ButtonAt(0.45f), "Initialize ", fontSize)) VxAppsflyerManager::Initialize();
    if (engine::Gui::Button(ButtonAt(0.61f), "Send Event = TEST", fontSize)) {
        // Arrives as event "TEST" with af_param_1 = "080".
        VxAppsflyerManager::LogEvent("TEST", "080");
    }
    if (engine::Gui::Button(ButtonAt(0.69f), "Send Purchase = 0.66$", fontSize)) {
        VxAppsflyerManager::LogRichEvent("af_purchase",
                                         VxAppsflyerManager::Parameters{{"af_content_id", "com.some.id"},
                                                                        {"af_currency", "USD"},
                                                                        {"af_revenue", "0.99"},
                                                                        {"af_quantity", "1"}});
    }
}
