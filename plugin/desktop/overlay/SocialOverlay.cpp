/*
 * Turns JSON text into panel rows and connects the sign-in prompt and the screen listener to the
 * engine's overlay. Both callbacks copy what they need into a task for the main thread queue, and
 * the overlay is used only when that task runs. The queue is the one of the runtime that is
 * current when InstallSocialOverlay is called.
 */
#include "plugin/desktop/overlay/SocialOverlay.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/overlay/Overlay.h"
#include "plugin/desktop/SocialStandIn.h"

namespace vxkit {
namespace {

using nlohmann::json;

// Parsing with exceptions off gives a discarded value for malformed text. That is not an array, so
// broken text and a plain object such as {} both end as an empty list.
json ParseArray(const std::string& text) {
    auto value = json::parse(text, nullptr, false);
    return value.is_array() ? value : json::array();
}

}  // namespace

std::vector<std::string> AchievementRows(const std::string& text) {
    std::vector<std::string> rows;
    for (const auto& a : ParseArray(text)) {
        if (!a.is_object()) continue;
        // State 0 gets the check mark and 2 hides the name and description; a missing state counts
        // as 1, unmarked but with its details.
        int state = a.value("state", 1);
        std::string mark = state == 0 ? "[x] " : "[ ] ";
        if (state == 2) {
            rows.push_back(mark + "Hidden achievement");
            continue;
        }
        std::string row = mark + a.value("name", "") + " - " + a.value("description", "");
        // Steps are shown only for type 1 with a positive total: currentSteps 3 and totalSteps 10
        // add "(3/10)" before the XP.
        if (a.value("type", 0) == 1 && a.value("totalSteps", 0) > 0)
            row += " (" + std::to_string(a.value("currentSteps", 0)) + "/" +
                   std::to_string(a.value("totalSteps", 0)) + ")";
        row += "  " + std::to_string(a.value("xpValue", 0)) + " XP";
        rows.push_back(std::move(row));
    }
    if (rows.empty()) rows.push_back("No achievements yet");
    return rows;
}

std::vector<std::string> LeaderboardRows(const std::string& text) {
    std::vector<std::string> rows;
    for (const auto& board : ParseArray(text)) {
        if (!board.is_object()) continue;
        rows.push_back(board.value("id", ""));
        for (const auto& s : board.value("scores", json::array())) {
            // Tested before each push, so scores stop once there are 41 rows. The break leaves
            // only this board's scores; later boards still add their id row.
            if (rows.size() > 40) break;
            rows.push_back("   #" + std::to_string(s.value("rank", 0)) + "  " + s.value("displayScore", "") +
                           "  " + s.value("playerId", ""));
        }
    }
    if (rows.empty()) rows.push_back("No scores yet");
    return rows;
}

void InstallSocialOverlay() {
    // Weak, so the installed callbacks do not keep the queue alive.
    std::weak_ptr<engine::MainThreadQueue> queue = engine::Runtime::Current().MainThread();
    SetSignInPrompt([queue](const std::string& name, std::function<void(bool)> answer) {
        auto main = queue.lock();
        // Shared between the task and the fallback below: moved into the task alone, the answer
        // could not be called when posting fails.
        auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
        // Choice 0 answers true and any other choice false, so the sign-in button has to stay
        // first in the list.
        bool posted = main && main->Post([name, shared] {
            engine::Overlay::Get().ShowDialog({"Google Play Games",
                                               "Sign in as " + name + "?",
                                               {SignInButton, NotNowButton},
                                               [shared](int choice) { (*shared)(choice == 0); }});
        });
        if (!posted) (*shared)(false);
    });
    SetSocialScreenListener([queue](SocialScreen screen, const std::string& content) {
        auto main = queue.lock();
        if (!main) return;
        main->Post([screen, content] {
            bool achievements = screen == SocialScreen::Achievements;
            engine::Overlay::Get().ShowPanel(
                {achievements ? "Achievements" : "Leaderboards",
                 achievements ? AchievementRows(content) : LeaderboardRows(content),
                 {}});
        });
    });
}

void RemoveSocialOverlay() {
    SetSignInPrompt({});
    SetSocialScreenListener({});
}

}  // namespace vxkit
