// molaris: the game. Opens a window and plays menu, level, menu… for as long as the window is open; the player's
// progress lives in the preferences store in the platform's preference folder and is saved when the window
// closes or the game goes to the background. On a machine without a display it says so and runs a short
// headless demonstration of both scenes instead.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Window.h"
#include "engine/app/WindowLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gl/WindowGraphics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/leveling/Action.h"
#include "game/leveling/CharacterSettings.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MainMenuUi.h"

namespace {

using namespace Molaris;

void RegisterContent() {
    Content::RegisterGameScene();  // also the materials the configuration names
    Content::RegisterMenuScene();
    Configuration::Config::RegisterStartupHook();
}

// The preferences store in SDL's folder for this game (~/.local/share/Molaris/Molaris on Linux).
void OpenPreferences() {
    char* folder = SDL_GetPrefPath("Molaris", "Molaris");
    if (folder) {
        engine::PlayerPrefs::Open(folder);
        SDL_free(folder);
    }
    // Without one the store opens its default folder on first use.
}

int PlayInWindow() {
    OpenPreferences();
    engine::Window window(engine::WindowSettings{});
    engine::Runtime runtime;
    engine::WindowLoop loop(window, runtime);
    engine::WindowGraphics::Attach(window, &loop);
    runtime.Start(Content::MenuSceneName);
    return loop.Run();
}

// ---- the headless demonstration ----

MainMenu* Menu() {
    engine::GameObject* object = engine::GameObject::Find("MainMenu");
    return object ? object->GetComponent<MainMenu>() : nullptr;
}

void Report(const char* what) {
    std::printf("  t=%6.2fs  frame %5lld  %-10s %s\n", engine::Time::GetTime(),
                static_cast<long long>(engine::Time::FrameCount()),
                engine::SceneManager::GetActiveScene().Name().c_str(), what);
}

void ReportMenu() {
    MainMenu* menu = Menu();
    if (!menu || !menu->mainMenuUi) return;
    const MainMenuUi& ui = *menu->mainMenuUi;
    const auto* patient = menu->CurrentCharacter();
    std::string line = "header \"" + ui.levelText->GetText() + "\"";
    line += ui.startLevelButton->GetGameObject()->ActiveSelf() ? ", start button" : "";
    line += ui.nextPatientButton->GetGameObject()->ActiveSelf() ? ", next-patient button" : "";
    if (patient) {
        std::string name = patient->GetGameObject()->Name();
        if (const auto clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
        line += "; waiting: " + name + (patient->IsMale() ? " (male)" : " (female)");
    }
    Report(line.c_str());
}

void ReportLevel() {
    Game* game = nullptr;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if ((game = root->GetComponentInChildren<Game>(true))) break;
    }
    if (!game) {
        Report("no level run found");
        return;
    }
    std::string line = "level " + std::to_string(Progress::Level() + 1) + ", tasks:";
    for (Action action : game->Tasks()) line += " " + ToString(action);
    line += "; current: " + (game->CurrentTaskIndex() >= 0 ? ToString(game->CurrentTaskAction()) : std::string("none"));
    Report(line.c_str());
}

int HeadlessDemonstration() {
    // A throw-away store: the demonstration leaves the player's progress alone.
    std::string pattern = (std::filesystem::temp_directory_path() / "molaris-demo-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    engine::PlayerPrefs::Open(pattern);

    engine::HeadlessRunner runner;
    runner.Start(Content::MenuSceneName);
    std::printf("The menu opens:\n");
    ReportMenu();
    runner.RunFrames(60);

    std::printf("The player presses the start button:\n");
    Menu()->mainMenuUi->startLevelButton->Press();
    runner.Step();
    ReportLevel();
    for (int second = 0; second < 3; ++second) {
        runner.RunFrames(60);
        ReportLevel();
    }

    std::printf("The level is counted as won (the autoplay bot that plays it is not there yet); back to the menu:\n");
    Leveling::GameState::isLevelCompleted = true;
    engine::SceneManager::LoadScene(std::string(Content::MenuSceneName));
    runner.Step();
    ReportMenu();
    runner.RunFrames(60);

    std::printf("The player presses the next-patient button; the camera moves to the second chair:\n");
    Menu()->mainMenuUi->nextPatientButton->Press();
    runner.RunFrames(static_cast<int>(Content::ChairChangeSeconds * 60.0f) + 5);
    ReportMenu();

    const bool ok = Menu() && Menu()->mainMenuUi->startLevelButton->GetGameObject()->ActiveSelf() &&
                    Progress::Level() == 1;
    std::printf("%s: %lld frames, %.2f s of game time\n", ok ? "done" : "FAILED",
                static_cast<long long>(engine::Time::FrameCount()), engine::Time::GetTime());
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return ok ? 0 : 1;
}

}  // namespace

int main() {
    try {
        RegisterContent();
        std::string why;
        if (!engine::Window::DisplayAvailable(&why)) {
            std::printf("molaris: no display (%s); running a short headless demonstration instead.\n", why.c_str());
            return HeadlessDemonstration();
        }
        return PlayInWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris: %s\n", e.what());
        return 1;
    }
}
