#include "engine/platform/sdl/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/sdl/ImGuiLayer.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/Window.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

namespace {
// A failure is logged by the store; nobody could act on it here.
void SavePreferences() {
    PlayerPrefs::SaveQuietly();
}

// Xlib ends the process with exit() when the display connection breaks (the window destroyed from outside):
// the values still reach the disk on the way out.
void SavePreferencesAtExit() {
    // The store's holder is made first, so that it is torn down only after this handler ran.
    (void)PlayerPrefs::IsOpen();
    static const bool registered = std::atexit(&SavePreferences) == 0;
    (void)registered;
}
}  // namespace

WindowLoop::WindowLoop(Window& window, Runtime& runtime)
    : window(window), runtime(runtime), pacer(window.RefreshRate(), window.VsyncActive()) {
    SavePreferencesAtExit();
    input = &Input::UseBackend<SdlInput>(window);
    gui = &runtime.Module<ImGuiLayer>();
    gui->Attach(window);
    Screen::SetSize(window.PixelWidth(), window.PixelHeight());
    Screen::SetDpi(96.0f * window.DpiScale());
    lastTicks = SDL_GetPerformanceCounter();
}

WindowLoop::~WindowLoop() = default;

int WindowLoop::Run() {
    while (Turn()) {
    }
    runtime.SendApplicationQuit();
    SavePreferences();
    return 0;
}

bool WindowLoop::Turn() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // While in the background the game stands still: wait for the window to come back.
    while (background && !quit && SDL_WaitEvent(&event)) Handle(event);
    if (quit || Application::QuitRequested()) return false;

    const unsigned long long now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks = now;
    ReadDrawableSize();
    runtime.Step(static_cast<float>(std::clamp(seconds, 0.0, 0.25)));
    window.SwapBuffers();
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    if (const double wait = pacer.Wait(took); wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    return !Application::QuitRequested();
}

void WindowLoop::ReadDrawableSize() {
    Screen::SetSize(window.PixelWidth(), window.PixelHeight());
}

void WindowLoop::Handle(const SDL_Event& event) {
    rawEvents.Raise(event);
    if (gui->ProcessEvent(event)) return;  // typed into a GUI field
    if (auto translated = input->Translate(event)) {
        Input::Module().Push(*translated);
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 ||
                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
                window.ToggleFullscreen();
                // Without a window manager no resize event may follow: read the new size now.
                SDL_PumpEvents();
                ReadDrawableSize();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetBackground(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    ReadDrawableSize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetBackground(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    runtime.SendApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    runtime.SendApplicationFocus(false);
                    SavePreferences();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void WindowLoop::SetBackground(bool value) {
    if (background == value) return;
    background = value;
    runtime.SendApplicationPause(value);
    if (value) {
        SavePreferences();
    } else {
        // The time spent away is not game time.
        lastTicks = SDL_GetPerformanceCounter();
    }
}

}  // namespace engine
