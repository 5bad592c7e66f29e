// The window's events read as the application's visibility, fed through SDL's own event queue as the window
// loop receives them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/platform/sdl/WindowVisibility.h"

namespace engine {
namespace {

// Starts only SDL's event part: the events are made up by hand, so no window or video driver is
// needed.
class WindowVisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left in the queue would show up in Drain and upset the counts.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // What every queued event announces, in order (window events only).
    static std::vector<std::optional<bool>> Drain() {
        std::vector<std::optional<bool>> seen;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Key presses are let through as well, so a test can see that they yield nullopt;
            // other types are dropped because SDL may queue some of its own.
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_KEYDOWN)
                seen.push_back(WindowVisibilityChange(event));
        }
        return seen;
    }
};

// nullopt means the event says nothing about visibility, which differs from false, the window
// going out of sight.
TEST_F(WindowVisibilityTest, EachWindowEventAnnouncesTheVisibilityItMeans) {
    struct Case {
        SDL_WindowEventID id;
        std::optional<bool> visible;
    };
    const std::vector<Case> cases{
        {SDL_WINDOWEVENT_MINIMIZED, false},      {SDL_WINDOWEVENT_HIDDEN, false},
        {SDL_WINDOWEVENT_FOCUS_LOST, false},     {SDL_WINDOWEVENT_RESTORED, true},
        {SDL_WINDOWEVENT_SHOWN, true},           {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_MAXIMIZED, true},       {SDL_WINDOWEVENT_MOVED, std::nullopt},
        {SDL_WINDOWEVENT_RESIZED, std::nullopt}, {SDL_WINDOWEVENT_ENTER, std::nullopt},
        {SDL_WINDOWEVENT_LEAVE, std::nullopt},   {SDL_WINDOWEVENT_EXPOSED, std::nullopt},
    };
    for (const auto& c : cases) PushWindowEvent(c.id);
    const auto seen = Drain();
    // Must stop the test on a mismatch, because the loop below indexes seen by the positions in
    // cases.
    ASSERT_EQ(seen.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(seen[i], cases[i].visible) << "window event " << static_cast<int>(cases[i].id);
}

TEST_F(WindowVisibilityTest, AnEventOtherThanAWindowEventSaysNothing) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_h;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    // Expects one entry holding nullopt, not an empty list: the key press was examined and
    // announced nothing.
    EXPECT_EQ(Drain(), std::vector<std::optional<bool>>{std::nullopt});
}

}  // namespace
}  // namespace engine
