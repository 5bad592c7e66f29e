/*
 * Connects ImGui, the GL renderer and the UI adapter to one window, and saves rendered frames as
 * PNG files. Attach comes first: CaptureFrame returns null without an attached renderer. Typing
 * takes its own path, from the window loop's raw events through ForwardTyping to the UI adapter.
 */
#include "engine/platform/sdl/WindowGraphics.h"

#include <SDL.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/sdl/ImGuiLayer.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/render/Texture2D.h"

namespace engine {

WindowGraphics::Parts WindowGraphics::Attach(Window& window, WindowLoop* loop) {
    Runtime& runtime = Runtime::Current();
    Screen::SetSize(window.PixelWidth(), window.PixelHeight());
    Parts parts;
    // The adapter reads the frame's input after the input module has taken it in: the module goes first.
    Input::Module();
    parts.gui = &runtime.Module<ImGuiLayer>();
    // Returns at once when the window loop has already attached the layer. The UI adapter goes
    // last because it is handed both other parts.
    parts.gui->Attach(window);
    parts.renderer = &runtime.Module<GlRenderer>();
    parts.renderer->Attach();
    parts.ui = &runtime.Module<UiRenderer>();
    parts.ui->Attach(*parts.gui, *parts.renderer);
    if (loop) {
        UiRenderer* ui = parts.ui;
        // The handler copies the pointer, since parts is a local that ends with this call.
        ui->windowEvents = loop->RawEvents().Add([ui](const SDL_Event& event) { ForwardTyping(*ui, event); });
    }
    return parts;
}

// Characters come from text events and editing keys from key presses; a letter's key press returns
// false, so it is not typed twice.
bool WindowGraphics::ForwardTyping(UiRenderer& ui, const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) return ui.TypeText(event.text.text);
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE:
            return ui.PressEditKey(UiRenderer::EditKey::Backspace);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui.PressEditKey(UiRenderer::EditKey::Submit);
        case SDLK_ESCAPE:
            return ui.PressEditKey(UiRenderer::EditKey::Cancel);
        default:
            return false;
    }
}

// Runs a real step, so the game advances by frameSeconds.
std::shared_ptr<Texture2D> WindowGraphics::CaptureFrame(Runtime& runtime, float frameSeconds) {
    GlRenderer* renderer = runtime.FindModule<GlRenderer>();
    if (!renderer || !renderer->Attached()) return nullptr;
    RenderTarget target(Screen::Width(), Screen::Height());
    RenderTarget* previous = renderer->Target();
    renderer->SetTarget(&target);
    try {
        runtime.Step(frameSeconds);
    } catch (...) {
        // The target is a local: the renderer must let go of it on this path too, or it would keep
        // a dangling pointer.
        renderer->SetTarget(previous);
        throw;
    }
    renderer->SetTarget(previous);
    auto image = target.ReadPixels();
    return image;
}

bool WindowGraphics::WritePng(const Texture2D& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = image.EncodeToPNG();
    if (bytes.empty()) {
        Log::Error("Could not encode the image as PNG");
        return false;
    }
    if (path.has_parent_path()) {
        std::error_code ignored;
        // A failure here shows up below, when the file cannot be opened.
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check after it also catches a late write error such as a
    // full disk.
    out.close();
    if (!out) {
        Log::Error("Could not write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
