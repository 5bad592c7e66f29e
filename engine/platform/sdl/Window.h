#pragma once
// The program's window: an SDL window with an OpenGL 3.3 core context (GLES 3.0 compatible shaders), high-DPI
// aware, resizable, with vsync and multisampling when the driver offers them.

#include <string>

#include "engine/platform/sdl/WindowPlacement.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title;  // empty: the product name the executable set (Application::SetIdentity)
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;
    bool hidden = false;  // off-screen rendering (screenshots, tests)
    // Shrinks the size, keeping its proportions, to fit the display's usable area (WindowPlacement).
    bool fitToUsableArea = false;
};

class Window {
public:
    // Whether a real display can be opened; on failure `why` tells the reason. SDL's off-screen driver counts
    // only when asked for (SDL_VIDEODRIVER=offscreen, or `allowOffscreen` for screenshots and tests).
    static bool DisplayAvailable(std::string* why = nullptr, bool allowOffscreen = false);
    // The name of SDL's video driver in use ("x11", "wayland", "offscreen"…), or "" before SDL starts.
    static std::string VideoDriver();

    // Opens the window; fails with InvalidOperationException (SDL's reason in the message).
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }

    // Size of the drawable area in pixels (larger than the window size on high-DPI screens).
    int PixelWidth() const;
    int PixelHeight() const;
    float DpiScale() const;

    void SetFullscreen(bool value);
    bool Fullscreen() const { return fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    void SwapBuffers();

    // Whether presenting waits for the display (a swap interval other than 0 was accepted).
    bool VsyncActive() const { return vsync; }
    // The display's refresh rate in hertz, 0 when unknown.
    int RefreshRate() const;
    // The size of the window out of fullscreen (its last windowed size while fullscreen) and whether it is
    // fullscreen: what the next start should open.
    WindowPlacement Placement() const;

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool fullscreen = false;
    bool vsync = false;
    int windowedWidth = 0;
    int windowedHeight = 0;
};

}  // namespace engine
