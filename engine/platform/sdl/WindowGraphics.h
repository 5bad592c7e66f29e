#pragma once
// Puts the drawing together: the GL renderer, the UI adapter and the immediate GUI layer on one window, for
// the game's window loop, the screenshot command and render tests.
//
//   Window window(settings);
//   Runtime runtime;                      // or a HeadlessRunner's
//   WindowLoop loop(window, runtime);
//   WindowGraphics::Attach(window, &loop);      // renderer + UI adapter (+ typing into input fields)
//   runtime.Start("MenuScene");
//   return loop.Run();

#include <filesystem>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class GlRenderer;
class ImGuiLayer;
class RenderTarget;
class Runtime;
class Texture2D;
class UiRenderer;
class Window;
class WindowLoop;

class WindowGraphics {
public:
    struct Parts {
        ImGuiLayer* gui = nullptr;
        GlRenderer* renderer = nullptr;
        UiRenderer* ui = nullptr;
    };

    // Attaches ImGui (when not yet), the renderer and the UI adapter to the current runtime, drawing into the
    // window's GL context. With a window loop, SDL's key and text events reach the focused input field. Sets
    // the engine's Screen size to the window's pixels. Fails with InvalidOperationException when GL set-up
    // fails.
    static Parts Attach(Window& window, WindowLoop* loop = nullptr);
    // Hands an SDL text or editing-key event to the UI adapter's focused input field; true when it was used.
    static bool ForwardTyping(UiRenderer& ui, const SDL_Event& event);

    // Steps the runtime one frame drawn into an off-screen target of the screen's size and returns its
    // pixels.
    static std::shared_ptr<Texture2D> CaptureFrame(Runtime& runtime, float frameSeconds = 1.0f / 60.0f);
    // Writes a texture as PNG; false (and a log error) when the file cannot be written.
    static bool WritePng(const Texture2D& image, const std::filesystem::path& path);
};

}  // namespace engine
