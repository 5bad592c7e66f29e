// The window's main loop on SDL's off-screen driver: input translation and the background / quit paths.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// Gives each test its own hidden 320x200 window and an empty folder for preferences. A machine
// that cannot provide the window skips the tests instead of failing them.
class WindowLoopTest : public ::testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it is set before the first window of
    // the suite; the 1 overrides a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override {
        std::string why;
        if (!Window::DisplayAvailable(&why, true)) GTEST_SKIP() << "no GL-capable video driver: " << why;
        WindowSettings settings;
        settings.width = 320;
        settings.height = 200;
        settings.hidden = true;
        try {
            window = std::make_unique<Window>(settings);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL context here: " << e.what();
        }
        folder = std::filesystem::temp_directory_path() /
                 ("molaris-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so what an earlier run left there
        // is deleted first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        // The preferences are closed before the folder beneath them is deleted.
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }

    // Queues an event for the loop's next turn to pick up. The second argument counts only for
    // SDL_WINDOWEVENT, so SDL_QUIT is pushed without it.
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<Window> window;
    std::filesystem::path folder;
};

// Keeps the pause flags in the order they arrive and counts the quits, so a test can check both
// sequence and number.
class PauseRecorder : public Behaviour {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

// Calls the translator directly, without the event queue or a loop.
TEST_F(WindowLoopTest, TranslatesMouseAndFingersToBottomLeftPixelsAndSkipsMouseMadeFromTouches) {
    SdlInput input(*window);
    const float w = static_cast<float>(window->PixelWidth());
    const float h = static_cast<float>(window->PixelHeight());
    const float scale = window->DpiScale();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    auto down = input.Translate(e);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->kind, InputEvent::Kind::MouseDown);
    EXPECT_EQ(down->id, 0);
    // SDL gives mouse positions in window units from the top, the engine wants pixels from the
    // bottom: with scale 1 and a height of 200, y = 20 becomes 180.
    EXPECT_FLOAT_EQ(down->position.x, 10 * scale);
    EXPECT_FLOAT_EQ(down->position.y, h - 20 * scale);

    // Only the device changes from the event accepted above, so the refusal can come from nothing
    // else.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.Translate(e).has_value()) << "a touch already arrives as a finger";

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    auto finger = input.Translate(f);
    ASSERT_TRUE(finger.has_value());
    EXPECT_EQ(finger->kind, InputEvent::Kind::FingerDown);
    EXPECT_EQ(finger->id, 3);
    // Finger positions are fractions of the window, so they are multiplied by the pixel size and
    // need no DPI scale. A quarter from the top is three quarters from the bottom: 150 of 200
    // pixels.
    EXPECT_FLOAT_EQ(finger->position.x, w * 0.5f);
    EXPECT_FLOAT_EQ(finger->position.y, h * 0.75f);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.Translate(key).has_value());
}

TEST_F(WindowLoopTest, GoingToTheBackgroundPausesAndSavesAndQuittingSavesToo) {
    Runtime runtime;
    PlayerPrefs::Open(folder);
    WindowLoop loop(*window, runtime);
    auto* recorder = GameObject::Create("R")->AddComponent<PauseRecorder>();
    ASSERT_TRUE(loop.Turn());

    PlayerPrefs::SetInt("Level", 4);
    // Both events wait in the queue for the same turn, and each must still reach the behaviour:
    // true for the pause, then false for the return.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(loop.Turn());
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
    // A second store reads the folder afresh, so the 4 has to come from the disk and not from the
    // values PlayerPrefs holds in memory.
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 4) << "going to the background saves";

    // The value changes after the pause has saved, so a 5 on disk can only come from a later save.
    PlayerPrefs::SetInt("Level", 5);
    // The quit is queued before Run, which gives the loop its reason to end and return 0.
    Push(SDL_QUIT);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(recorder->quits, 1);
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 5) << "quitting saves";
}

TEST_F(WindowLoopTest, MouseClicksReachTheEngineInput) {
    Runtime runtime;
    WindowLoop loop(*window, runtime);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 5;
    e.button.y = 5;
    // The click enters through SDL's queue, so this covers the whole way from the event through
    // the loop to Input.
    SDL_PushEvent(&e);
    ASSERT_TRUE(loop.Turn());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::MousePresent());
}

TEST_F(WindowLoopTest, AWindowClosedFromOutsideIsAQuitThatSaves) {
    Runtime runtime;
    PlayerPrefs::Open(folder);
    WindowLoop loop(*window, runtime);
    auto* recorder = GameObject::Create("R")->AddComponent<PauseRecorder>();
    ASSERT_TRUE(loop.Turn());
    PlayerPrefs::SetInt("Level", 9);
    // No SDL_QUIT is pushed along with it: the close event alone has to end Run, with the quit
    // callback called once.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(recorder->quits, 1);
    EXPECT_EQ(PrefsStore(folder).GetInt("Level"), 9);
}

TEST_F(WindowLoopTest, TheDrawableSizeIsReadOnEveryResize) {
    Runtime runtime;
    WindowLoop loop(*window, runtime);
    ASSERT_TRUE(loop.Turn());
    SDL_SetWindowSize(window->Handle(), 400, 260);
    // Pushed by hand so that a size change is waiting whatever the video driver reports by itself.
    // The checks compare with the window's pixel size, not with 400x260, because the two differ on
    // a scaled display.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED);
    ASSERT_TRUE(loop.Turn());
    EXPECT_EQ(Screen::Width(), window->PixelWidth());
    EXPECT_EQ(Screen::Height(), window->PixelHeight());
}

TEST_F(WindowLoopTest, WithoutVsyncTheLoopRunsNoFasterThanTheDisplayRefreshes) {
    WindowSettings settings;
    settings.width = 160;
    settings.height = 160;
    settings.hidden = true;
    settings.vsync = false;
    // A second window is needed because the fixture's is created with the default vsync setting.
    Window uncapped(settings);
    ASSERT_FALSE(uncapped.VsyncActive());
    Runtime runtime;
    WindowLoop loop(uncapped, runtime);
    // Taking the period from a pacer applies the same fallback for an unknown refresh rate as the
    // pacer itself has.
    const double period = FramePacer(uncapped.RefreshRate(), false).Period();
    constexpr int kTurns = 12;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTurns; ++i) ASSERT_TRUE(loop.Turn());
    // Twelve turns have eleven gaps between them, and the factor 0.9 leaves room for timer
    // inaccuracy: at 60 Hz the bound is 11 * 16.7 ms * 0.9, about 165 ms.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sleeping only lengthens a frame: this bound holds on any machine, however loaded.
    EXPECT_GE(seconds, (kTurns - 1) * period * 0.9);
}

}  // namespace
}  // namespace engine
