#include "engine/platform/sdl/Window.h"

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"

namespace engine {

namespace {
// Without a desktop login there is no XDG_RUNTIME_DIR, and the display libraries SDL tries first print
// "XDG_RUNTIME_DIR is invalid or not set" before SDL moves on to the next. A private empty folder (0700, as
// the XDG rules want) keeps the output to what the program says; it is removed when the program ends.
void EnsureRuntimeFolder() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current) return;
    static std::string made = (std::filesystem::temp_directory_path() / "molaris-runtime-XXXXXX").string();
    if (::mkdtemp(made.data()) == nullptr) return;
    ::setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
    });
}

// SDL's video part is shared by every window and by the availability check.
bool InitVideo(std::string* why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    EnsureRuntimeFolder();
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse stays a mouse; touches arrive as fingers
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // SDL still makes mouse events from touches: we skip them
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (why) *why = SDL_GetError();
        return false;
    }
    return true;
}
}  // namespace

bool Window::DisplayAvailable(std::string* why, bool allowOffscreen) {
    if (!InitVideo(why)) return false;
    if (SDL_GetNumVideoDisplays() < 1) {
        if (why) *why = "no video display";
        return false;
    }
    // Without a display server SDL quietly falls back to its off-screen driver: that is no window to play in.
    const std::string driver = VideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool asked = requested && driver == requested;
    if ((driver == "offscreen" || driver == "dummy") && !allowOffscreen && !asked) {
        if (why) *why = "no display server (SDL fell back to its " + driver + " driver)";
        return false;
    }
    return true;
}

std::string Window::VideoDriver() {
    const char* name = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

Window::Window(const WindowSettings& settings) : fullscreen(settings.fullscreen) {
    std::string why;
    if (!InitVideo(&why)) throw InvalidOperationException("Cannot open a window: " + why);

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const std::string title = settings.title.empty() ? Application::ProductName() : settings.title;
    WindowPlacement size{settings.width, settings.height, settings.fullscreen};
    SDL_Rect usable{};
    if (settings.fitToUsableArea && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = WindowPlacementFile::FitToUsableArea(size, usable.w, usable.h);
    windowedWidth = size.width;
    windowedHeight = size.height;
    // Multisampling where the driver has it, else without.
    for (int samples : {settings.msaaSamples, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
        if (window) {
            context = SDL_GL_CreateContext(window);
            if (context) break;
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (samples == 0) break;
    }
    if (!window || !context)
        throw InvalidOperationException(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window, context);
    if (settings.vsync) {
        // Adaptive vsync where the driver has it, else plain.
        vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
        vsync = vsync && SDL_GL_GetSwapInterval() != 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement{windowedWidth, windowedHeight, fullscreen};
    if (!fullscreen) SDL_GetWindowSize(window, &placement.width, &placement.height);
    return placement;
}

Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

float Window::DpiScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(w) : 1.0f;
}

void Window::SetFullscreen(bool value) {
    if (value == fullscreen) return;
    if (value) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = value;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

}  // namespace engine
