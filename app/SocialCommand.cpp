#include "app/SocialCommand.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoplayScenes.h"
#include "engine/base/DateTime.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/overlay/Overlay.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/render/Texture2D.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/SocialStandIn.h"
#include "plugin/desktop/overlay/SocialOverlay.h"
#include "services/social/VxAchievementGPGS.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSavedGamesGPGS.h"
#include "services/social/VxSocialGPGS.h"

namespace Molaris::ToolCommands {
namespace {

using engine::social::ScoreList;
using engine::social::TimeScope;

void Usage() {
    std::puts(
        "usage: molaris-tool social [--folder DIR] [--offline] <step>...\n"
        "Runs the steps in order against the desktop stand-in of the Play Games plug-in, whose state (the\n"
        "local profile, achievements, scores, the saved game) is kept in DIR (default: the game's data\n"
        "folder), so later runs see it. Steps:\n"
        "  sign-in                        sign the local player in (no prompt)\n"
        "  sign-out                       sign the player out\n"
        "  achievements                   list the achievements and their state\n"
        "  unlock ID                      unlock an achievement of the catalogue\n"
        "  submit BOARD SCORE             submit a score to a leaderboard\n"
        "  page BOARD [player|centered|top] [today|week|all] [ROWS]\n"
        "                                 load a page of scores (default: top all 25)\n"
        "  set KEY int|float|double|bool|date|string VALUE\n"
        "                                 set a saved-game value and save it (date: ISO 8601)\n"
        "  get KEY                        print a saved-game value as text\n"
        "  screenshot-prompt PNG          draw the sign-in prompt over the menu into PNG\n"
        "  screenshot-achievements PNG    draw the achievements panel over the menu into PNG\n"
        "Saved-game steps sign in and load the saved game first. Exit status 1 when a step fails.\n"
        "example: molaris-tool social sign-in unlock first_patient submit high 1200 page high set coins int "
        "5 "
        "get coins");
}

// Turns a call with a callback into a blocking one: start receives the callback, and the value
// given to it becomes the result. The callback must be called exactly once, since without a call
// this waits forever and a second set_value throws. This thread runs no frames while it waits, so
// the answer has to come during start or from another thread.
template <class T, class Start>
T Await(Start start) {
    std::promise<T> result;
    start([&](T value) { result.set_value(std::move(value)); });
    return result.get_future().get();
}

// Blocks until the local player's sign-in has an answer and returns whether it worked.
bool SignIn() {
    return Await<bool>([](auto done) { VxLocalUserGPGS::Instance()->Authenticate(done); });
}

// Makes sure the player is signed in and the saved game has been loaded, and returns false only
// when signing in fails. The caller owns the flag, so later steps of the same run return at once
// instead of initializing again.
bool StartSavedGames(bool& started) {
    if (started) return true;
    if (!VxLocalUserGPGS::Instance()->authenticated() && !SignIn()) return false;
    std::promise<void> loaded;
    // Subscribed before Initialize, so a load that finishes during that call is not missed. The
    // handler ignores its argument, so either outcome of the load ends the wait.
    auto connection = VxSavedGamesGPGS::OnProgressLoad().Add([&](bool) { loaded.set_value(); });
    VxSavedGamesGPGS::Initialize();
    loaded.get_future().get();
    // The handler refers to the local promise, so it must be gone before this function returns.
    connection.Disconnect();
    started = true;
    return true;
}

// Draws `scene` with the overlay after `prepare` in a hidden window and writes a PNG.
int OverlayScreenshot(const std::string& output,
                      const std::function<void(engine::HeadlessRunner&)>& prepare) {
    std::string why;
    // Asked before the window is created, so that a machine without a usable display gets a hint
    // and status 1.
    if (!engine::Window::DisplayAvailable(&why, true)) {
        std::fprintf(stderr, "molaris-tool social: no display for GL (%s); try SDL_VIDEODRIVER=offscreen\n",
                     why.c_str());
        return 1;
    }
    engine::WindowSettings settings;
    settings.title = "molaris-tool social";
    settings.hidden = true;
    settings.vsync = false;
    // The window is created before the engine and so destroyed after it. The graphics parts come
    // last and are released first.
    engine::Window window(settings);
    engine::HeadlessRunner runner;
    Molaris::Autoplay::RegisterShippedScenes();
    // The name matters although nothing reads it: an unnamed result would be destroyed at the end
    // of this statement, before a frame is drawn.
    [[maybe_unused]] engine::WindowGraphics::Parts parts = engine::WindowGraphics::Attach(window);
    runner.Start("MenuScene");
    runner.RunFrames(10);
    // The social overlay is installed once the menu is running and before prepare, whose prompt or
    // panel has to appear in it. The frames after prepare let the overlay be drawn before the
    // capture.
    vxkit::InstallSocialOverlay();
    prepare(runner);
    runner.RunFrames(20);
    auto image = engine::WindowGraphics::CaptureFrame(runner.GetRuntime());
    // Removed before the result is checked, so that success and failure both leave the overlay
    // uninstalled for the steps that follow.
    vxkit::RemoveSocialOverlay();
    if (!image || !engine::WindowGraphics::WritePng(*image, output)) {
        std::fprintf(stderr, "molaris-tool social: could not write %s\n", output.c_str());
        return 1;
    }
    std::printf("wrote %s\n", output.c_str());
    return 0;
}

}  // namespace

// Returns 2 for a usage error, 1 when a step failed or threw, and 0 otherwise. A failed step only
// marks the status and the run goes on, while a usage error stops it at once; steps already
// carried out keep their effect.
int SocialMain(const std::vector<std::string>& args) {
    // The game's own plug-in folder, so the tool sees what the game did and the other way round.
    std::string folder = engine::Application::PersistentDataPath() + "/VxKit";
    // SDL returns the path with a separator at its end, so "VxKit" is added without one, and the
    // string has to be given back with SDL_free. When SDL finds no folder, the path built from
    // PersistentDataPath stays in use. A later --folder replaces either.
    if (char* pref = SDL_GetPrefPath(engine::Application::CompanyName().c_str(),
                                     engine::Application::ProductName().c_str())) {
        folder = std::string(pref) + "VxKit";
        SDL_free(pref);
    }
    bool offline = false;
    std::size_t i = 0;
    // Options are read only up to the first argument that is not one, and the index stays there
    // for the step loop. "sign-in --offline" therefore treats --offline as an unknown step, and so
    // does a --folder without a value.
    for (; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            Usage();
            return 0;
        } else if (args[i] == "--folder" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (args[i] == "--offline") {
            offline = true;
        } else {
            break;
        }
    }
    if (i == args.size()) {
        Usage();
        return 2;
    }
    auto runtime = vxkit::InstallDesktopPlugin(
        {folder, engine::Application::StreamingAssetsPath() + "/VxSocialGPGS/achievements.json"});
    engine::android::AndroidJavaClass plugin(vxkit::SocialClassName);
    // Sent in both cases, so the flag is set for this run also without --offline, and before the
    // services are activated.
    plugin.CallStatic("VxSocialGPGSDesktopSetOffline", {engine::android::JavaValue(offline)});
    std::optional<engine::HeadlessRunner> runner;
    runner.emplace();  // callbacks are made on a running engine
    auto social = VxSocialGPGS::Activate();
    bool savedGamesStarted = false;
    int status = 0;
    // Checks that the step at the current index has enough values after it, the last one at i +
    // count. For "submit high" the index is 0 and 0 + 2 < 2 is false, so the step is refused; with
    // a score added, 0 + 2 < 3 holds.
    auto need = [&](std::size_t count) {
        if (i + count < args.size()) return true;
        std::fprintf(stderr, "molaris-tool social: '%s' needs %zu value(s)\n", args[i].c_str(), count);
        Usage();
        return false;
    };
    try {
        for (; i < args.size(); ++i) {
            const std::string& step = args[i];
            if (step == "sign-in") {
                bool ok = SignIn();
                std::printf("sign-in: %s as %s (%s)\n", ok ? "signed in" : "failed",
                            VxLocalUserGPGS::Instance()->userName().c_str(),
                            VxLocalUserGPGS::Instance()->id().c_str());
                if (!ok) status = 1;
            } else if (step == "sign-out") {
                social->SignOut();
                std::puts("sign-out: done");
            } else if (step == "achievements") {
                auto list = Await<engine::social::AchievementList>(
                    [&](auto done) { social->LoadAchievements(done); });
                // A missing list counts as a failed step. A list without entries is a success that
                // prints nothing.
                if (!list) {
                    std::puts("achievements: none (not signed in or offline)");
                    status = 1;
                    continue;
                }
                for (const auto& a : *list) {
                    // The title is read from the Play Games class only, so an achievement of
                    // another kind is printed without one. The joined title is a temporary that
                    // lives until printf has returned.
                    auto* gpgs = dynamic_cast<VxAchievementGPGS*>(a.get());
                    std::printf("  %-16s %5.1f%%  %s%s\n", a->id().c_str(), a->percentCompleted(),
                                a->completed() ? "unlocked"
                                : a->hidden()  ? "hidden"
                                               : "revealed",
                                gpgs ? ("  " + gpgs->title()).c_str() : "");
                }
            } else if (step == "unlock") {
                if (!need(1)) return 2;
                const std::string& id = args[++i];
                // Reporting 100 percent is what unlocks the achievement.
                bool ok = Await<bool>([&](auto done) { social->ReportProgress(id, 100, done); });
                std::printf("unlock %s: %s\n", id.c_str(), ok ? "unlocked" : "refused");
                if (!ok) status = 1;
            } else if (step == "submit") {
                if (!need(2)) return 2;
                const std::string& board = args[++i];
                long long score = std::atoll(args[++i].c_str());
                bool ok = Await<bool>([&](auto done) { social->ReportScore(score, board, done); });
                std::printf("submit %lld to %s: %s\n", score, board.c_str(), ok ? "accepted" : "refused");
                if (!ok) status = 1;
            } else if (step == "page") {
                // Only the board is required. The optional words are tried in a fixed order and
                // taken only when they match, so the next step is left alone: in "page high week
                // 10" the type stays Top and 10 becomes the row count, while in "page high 10
                // week" the word "week" is left over and ends the run as an unknown step.
                if (!need(1)) return 2;
                std::string board = args[++i];
                VxLeaderboardType type = VxLeaderboardType::Top;
                TimeScope scope = TimeScope::AllTime;
                int rows = 25;
                if (i + 1 < args.size() &&
                    (args[i + 1] == "player" || args[i + 1] == "centered" || args[i + 1] == "top")) {
                    const std::string& t = args[++i];
                    type = t == "player"     ? VxLeaderboardType::CurrentPlayer
                           : t == "centered" ? VxLeaderboardType::Centered
                                             : VxLeaderboardType::Top;
                }
                if (i + 1 < args.size() &&
                    (args[i + 1] == "today" || args[i + 1] == "week" || args[i + 1] == "all")) {
                    const std::string& s = args[++i];
                    scope = s == "today"  ? TimeScope::Today
                            : s == "week" ? TimeScope::Week
                                          : TimeScope::AllTime;
                }
                // A step name such as "get" converts to 0 and is not consumed. A row count of 0 or
                // below is not consumed either and is then read as a step.
                if (i + 1 < args.size() && std::atoi(args[i + 1].c_str()) > 0)
                    rows = std::atoi(args[++i].c_str());
                // The player's own scores are asked for with -1 whatever row count was given.
                if (type == VxLeaderboardType::CurrentPlayer) rows = -1;
                auto page = Await<std::optional<ScoreList>>(
                    [&](auto done) { social->LoadScores(board, type, scope, rows, done); });
                if (!page || page->empty()) {
                    std::printf("page %s: no scores\n", board.c_str());
                    continue;
                }
                for (const auto& s : *page)
                    std::printf("  #%-3d %10s  %s\n", s->rank(), s->formattedValue().c_str(),
                                s->userID().c_str());
            } else if (step == "set") {
                if (!need(3)) return 2;
                // Each of the three declarations is completed before the next, so the increments
                // take key, kind and value from left to right.
                std::string key = args[++i], kind = args[++i], value = args[++i];
                if (!StartSavedGames(savedGamesStarted)) {
                    std::puts("set: not signed in");
                    status = 1;
                    continue;
                }
                std::promise<bool> saved;
                // Subscribed before the value is set, because the last argument of each setter
                // below asks for a save and its answer may arrive during the call.
                auto connection =
                    VxSavedGamesGPGS::OnProgressSaved().Add([&](bool ok) { saved.set_value(ok); });
                // Numbers are converted leniently, so text that is not a number is stored as 0. A
                // bool is true for "true" and "1" and false for anything else.
                if (kind == "int")
                    VxSavedGamesGPGS::SetInt(key, std::atoi(value.c_str()), true);
                else if (kind == "float")
                    VxSavedGamesGPGS::SetFloat(key, std::strtof(value.c_str(), nullptr), true);
                else if (kind == "double")
                    VxSavedGamesGPGS::SetDouble(key, std::strtod(value.c_str(), nullptr), true);
                else if (kind == "bool")
                    VxSavedGamesGPGS::SetBool(key, value == "true" || value == "1", true);
                else if (kind == "date")
                    VxSavedGamesGPGS::SetDateTime(
                        key,
                        engine::DateTime::Parse(value, engine::CultureInfo::Invariant(),
                                                engine::DateTimeStyles::RoundtripKind),
                        true);
                else if (kind == "string")
                    VxSavedGamesGPGS::SetString(key, value, true);
                else {
                    std::fprintf(stderr, "molaris-tool social: unknown kind '%s'\n", kind.c_str());
                    return 2;
                }
                // Waits for the save's answer, then disconnects because the handler refers to the
                // promise of this step.
                bool ok = saved.get_future().get();
                connection.Disconnect();
                std::printf("set %s: %s\n", key.c_str(), ok ? "saved" : "kept in memory only (save failed)");
                if (!ok) status = 1;
            } else if (step == "get") {
                if (!need(1)) return 2;
                const std::string& key = args[++i];
                if (!StartSavedGames(savedGamesStarted)) {
                    std::puts("get: not signed in");
                    status = 1;
                    continue;
                }
                // A missing key is told apart from an empty text and counts as a failed step.
                if (!VxSavedGamesGPGS::HasKey(key)) {
                    std::printf("get %s: no value\n", key.c_str());
                    status = 1;
                    continue;
                }
                std::printf("get %s: %s\n", key.c_str(), VxSavedGamesGPGS::GetString(key).c_str());
            } else if (step == "screenshot-prompt" || step == "screenshot-achievements") {
                if (!need(1)) return 2;
                const std::string& output = args[++i];
                runner.reset();  // the screenshot runs an engine of its own
                bool prompt = step == "screenshot-prompt";
                int result = OverlayScreenshot(output, [&](engine::HeadlessRunner& shot) {
                    if (prompt) {
                        // Called with an empty callback and not through SignIn, because the prompt
                        // is meant to stay open for the picture and waiting for its answer would
                        // block.
                        VxLocalUserGPGS::Instance()->Authenticate(std::function<void(bool)>());
                    } else {
                        // SignIn blocks this thread until it is answered. With the overlay in
                        // place Authenticate brings up a dialog, as the other branch relies on,
                        // and nobody would be there to press it, so the overlay is away until the
                        // player is signed in.
                        vxkit::RemoveSocialOverlay();
                        SignIn();
                        social->ReportProgress("first_patient", 100, {});
                        vxkit::InstallSocialOverlay();
                        plugin.CallStatic("VxSocialGPGSDesktopFlush");
                        social->ShowAchievementsUI();
                    }
                    shot.RunUntil(
                        [&] {
                            plugin.CallStatic("VxSocialGPGSDesktopFlush");
                            auto& overlay = engine::Overlay::Get();
                            return prompt ? overlay.CurrentDialog() != nullptr
                                          : overlay.CurrentPanel() != nullptr;
                        },
                        100);
                });
                // Later steps need a running engine for their callbacks again, so one is started
                // whether or not the picture was written.
                runner.emplace();
                if (result != 0) status = result;
            } else {
                std::fprintf(stderr, "molaris-tool social: unknown step '%s'\n", step.c_str());
                Usage();
                return 2;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris-tool social: %s\n", e.what());
        return 1;
    }
    plugin.CallStatic("VxSocialGPGSDesktopFlush");
    return status;
}

}  // namespace Molaris::ToolCommands
