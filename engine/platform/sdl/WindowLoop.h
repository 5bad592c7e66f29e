#pragma once
// The main loop of the windowed program: SDL events feed the input module, window focus and the application
// going to the background pause the game and save the preferences store, and each turn steps the engine's
// frame loop by the real time that passed and shows the frame. Dear ImGui is attached for the GUI pass; the
// renderer and the UI adapter (engine/gl) join with WindowGraphics::Attach(window, &loop).

#include <functional>

#include "engine/core/Event.h"

union SDL_Event;

namespace engine {

class Runtime;
class Window;
class SdlInput;
class ImGuiLayer;

class WindowLoop {
public:
    WindowLoop(Window& window, Runtime& runtime);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Runs until the window is closed or Application::Quit is asked; returns the exit status.
    int Run();
    // One turn: events, one frame, present. False once the program should stop.
    bool Turn();

    // Every SDL event, before the loop handles it (the GUI adapter listens here).
    EventSource<const SDL_Event&> RawEvents() { return rawEvents; }

private:
    void Handle(const SDL_Event& event);
    void SetBackground(bool background);

    Window& window;
    Runtime& runtime;
    SdlInput* input = nullptr;  // owned by the input module
    ImGuiLayer* gui = nullptr;  // owned by the runtime
    Event<const SDL_Event&> rawEvents;
    unsigned long long lastTicks = 0;
    bool quit = false;
    bool background = false;
};

}  // namespace engine
