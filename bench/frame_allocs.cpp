// Heap allocations per steady-state frame of a level: the small level scene (--shipped: the shipped one), run
// headless with a finger held on the screen and moving to and fro over a tooth while a tool works on it (the
// drill unless --action says), counted by a replaced global operator new. With --gl the frame is also drawn
// by the GL renderer and the UI adapter into an off-screen buffer (SDL's off-screen driver). With --sites the
// allocation sites of the measured frames are sampled with glibc's backtrace() and the busiest printed,
// resolved by addr2line.
//
//   molaris-bench-frame_allocs [--gl] [--shipped] [--sites] [--frames N] [--action clean|cutting|fill|pull]
//
// Only frames of play count: the frame that ends the level and any after it are left out (cleaning may finish
// the small level). With --action pull the level stands frozen while the finger scrubs the pulling
// (paused=1); the pulling progress before and after the measured frames is printed to show they measured it.
//
// Last line: allocs_per_frame=N (the mean over the measured frames, rounded up).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/AllocationSites.h"
#include "content/game/GameScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTarget.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Mathf.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/leveling/Progress.h"
#include "game/rig/ToolMove.h"
#include "game/teeth/Pull.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "tests/support/LevelSceneBuilder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace {

using namespace Molaris;

// ---- the level ----

struct Options {
    bool gl = false;
    bool sites = false;
    int frames = 300;
    Action action = Action::Cutting;  // the task worked on while measuring (cleaning may finish the level)
    bool shipped = false;             // the shipped level scene instead of the small one
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--gl")
            options.gl = true;
        else if (arg == "--shipped")
            options.shipped = true;
        else if (arg == "--sites")
            options.sites = true;
        else if (arg == "--frames" && i + 1 < argc)
            options.frames = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--action" && i + 1 < argc) {
            const std::string name = argv[++i];
            options.action = name == "clean"  ? Action::Clean
                             : name == "fill" ? Action::Fill
                             : name == "pull" ? Action::Pull
                                              : Action::Cutting;
        } else {
            std::printf(
                "usage: %s [--gl] [--shipped] [--sites] [--frames N] [--action clean|cutting|fill|pull]\n",
                argv[0]);
            std::exit(arg == "--help" ? 0 : 2);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    bench::onAllocation = &bench::sites::Sample;
    {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before anything is counted
    }
    std::unique_ptr<engine::Window> window;
    if (options.gl) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string why;
        if (!engine::Window::DisplayAvailable(&why, true)) {
            std::printf("no GL-capable video driver: %s\n", why.c_str());
            return 0;
        }
        engine::WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        settings.vsync = false;
        window = std::make_unique<engine::Window>(settings);
    }

    molaris_testing::WorldReset world;
    molaris_testing::TempPrefs prefs;
    vxkit::ScopedDesktopPlugin plugin(prefs.folder / "VxKit");  // a level start reaches attribution
    // Long work times: the tool keeps working on the tooth and the task never ends.
    Configuration::Config::SetInstance(molaris_testing::EndlessWorkConfig({-1.2f, 1.2f}));

    double mean = 0;
    std::size_t least = 0, most = 0;
    {
        engine::HeadlessRunner runner;
        std::unique_ptr<engine::RenderTarget> target;
        engine::WindowGraphics::Parts parts;
        if (window) {
            parts = engine::WindowGraphics::Attach(*window);
            target = std::make_unique<engine::RenderTarget>(1280, 720);
            parts.renderer->SetTarget(target.get());
        }
        auto* script = &engine::Input::UseBackend<engine::ScriptedInput>();

        molaris_testing::LevelSceneSettings settings;
        auto level = std::make_shared<Leveling::LevelData>();
        level->tasksOrder = {options.action};
        level->tooths = {Leveling::ToothData{0, {options.action}}};
        settings.levels = {level};
        // The level run and the rig, from whichever scene is built.
        Game* game = nullptr;
        ToolMove* toolMove = nullptr;
        engine::Transform* rigRoot = nullptr;
        float targetYaw = molaris_testing::ToothYaw(settings, 0);
        float targetHeight = 0.0f;
        if (options.shipped) {
            Content::RegisterGameResources();
            targetYaw = Content::ToothYaw(0);
            targetHeight = Content::ToothPosition(0).y;
            engine::SceneManager::RegisterScene("GameScene", [&](engine::Scene&) {
                Content::GameSceneSettings shipped;
                shipped.levels = settings.levels;
                const Content::GameScene built = Content::BuildGameScene(shipped);
                game = built.game;
                toolMove = built.rig.toolMove;
                rigRoot = built.rig.root->GetTransform();
            });
        } else {
            engine::SceneManager::RegisterScene("GameScene", [&](engine::Scene&) {
                const molaris_testing::LevelScene built = molaris_testing::BuildLevelScene(settings);
                game = built.game;
                toolMove = built.rig.toolMove;
                rigRoot = built.rig.root->GetTransform();
            });
        }
        Progress::SetLevel(0);
        runner.Start("GameScene");

        // Hold a finger down and drag the rig onto tooth 0, the tooth of the task, then sway over its front.
        engine::Vector2 finger{640, 360};
        const auto next = [] { return engine::Time::FrameCount() + 1; };
        script->Press(next(), finger);
        runner.Step();
        for (int i = 0; i < 120; ++i) {
            finger.x += engine::Mathf::Clamp((toolMove->Angle() - targetYaw) / 0.1f, -30.0f, 30.0f);
            finger.y += engine::Mathf::Clamp((targetHeight - rigRoot->Position().y) / 0.004f, -30.0f, 30.0f);
            script->MoveTo(next(), finger);
            runner.Step();
        }
        const bool pulling = options.action == Action::Pull;  // the forceps are worked side to side
        const auto sway = [&](int i) {
            finger.x += pulling ? (i % 2 == 0 ? 12.0f : -12.0f) : ((i / 10) % 2 == 0 ? 2.0f : -2.0f);
            finger.y += pulling ? 0.0f : ((i / 20) % 2 == 0 ? 1.5f : -1.5f);
            script->MoveTo(next(), finger);
        };
        for (int i = 0; i < 120; ++i) {  // warm-up: buffers reach their sizes
            sway(i);
            runner.Step();
        }

        // The pulling task freezes the level (paused) while the finger scrubs the pulling: its progress
        // before and after the measured frames shows that they measured pulling.
        const Pull* pull = nullptr;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (const Pull* found = root->GetComponentInChildren<Pull>()) pull = found;
        }
        const float pullBefore = pull ? pull->Progress() : 0.0f;
        std::vector<std::size_t> counts;
        counts.reserve(static_cast<std::size_t>(options.frames));
        for (int i = 0; i < options.frames; ++i) {
            sway(i);
            const std::size_t before = bench::allocations;
            bench::sites::sampling = options.sites;
            runner.Step();
            bench::sites::sampling = false;
            // The frame that ends the level is the level's end, not one of its frames of play.
            if (game->IsLevelFinished()) break;
            counts.push_back(bench::allocations - before);
        }
        std::size_t total = 0;
        for (std::size_t c : counts) total += c;
        if (counts.empty()) {
            // The small level's dirt is blown away on the way to the tooth; the shipped tooth holds more.
            std::printf("the level ended before the measurement began%s\n",
                        options.shipped ? "" : " (the shipped scene, --shipped, lasts longer)");
            return 1;
        }
        mean = static_cast<double>(total) / static_cast<double>(counts.size());
        least = *std::min_element(counts.begin(), counts.end());
        most = *std::max_element(counts.begin(), counts.end());
        std::printf("scene=%s task=%d level_finished=%d paused=%d frames=%zu of %d gl=%d\n",
                    options.shipped ? "shipped" : "small", game->CurrentTaskIndex(),
                    game->IsLevelFinished() ? 1 : 0, game->IsPaused() ? 1 : 0, counts.size(), options.frames,
                    options.gl ? 1 : 0);
        if (pull) {
            std::printf("pull_progress=%.3f..%.3f pull_state=%d\n", pullBefore, pull->Progress(),
                        static_cast<int>(pull->GetState()));
        }
        if (counts.size() < static_cast<std::size_t>(options.frames)) {
            std::printf("the level ended after %zu frames of play; the figure is over those\n",
                        counts.size());
        }
        if (parts.renderer) parts.renderer->SetTarget(nullptr);
    }

    if (options.sites) bench::sites::PrintSites(options.frames, 25);
    std::printf("allocs_min=%zu allocs_max=%zu allocs_mean=%.2f\n", least, most, mean);
    std::printf("allocs_per_frame=%zu\n", static_cast<std::size_t>(std::ceil(mean - 1e-9)));
    return 0;
}
