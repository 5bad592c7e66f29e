#pragma once
// Dear ImGui in the window: starts an ImGui frame before the GUI pass, has the renderer draw it after
// (GlRenderer::DrawGui; without a renderer nothing is drawn), feeds it SDL events, and serves the immediate
// GUI (Gui::Button, Gui::Label…) with DejaVu Sans (Latin and Cyrillic glyphs), from the process's shared GUI
// atlas (FontAtlases).

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/gl/ImGuiFrameHost.h"
#include "engine/gui/Gui.h"

union SDL_Event;
struct ImFont;

namespace engine {

class Window;

class ImGuiLayer final : public RuntimeModule, public GuiBackend, public ImGuiFrameHost {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::ImmediateGui;

    ImGuiLayer() = default;
    ~ImGuiLayer() override;

    // Sets ImGui up for the window (its GL context must be current) and attaches the immediate GUI to it.
    void Attach(Window& window);
    bool Attached() const { return attached; }
    // Returns true when ImGui wants the event for itself (typing into a field…).
    bool ProcessEvent(const SDL_Event& event);

    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    // The GUI's GL objects (the font texture; the renderer draws the frames) are made at the first GUI frame,
    // after the frame's 3D drawing was handed to the driver, not at Attach; these say whether they were made
    // since Attach and how many times they were made in all.
    bool DeviceObjectsMade() const { return deviceObjects; }
    int DeviceSetUps() const { return deviceSetUps; }
    // Whether an ImGui frame is open (between the before-GUI and after-GUI stages).
    bool InFrame() const { return inFrame; }
    // The GUI font (DejaVu Sans, or ImGui's own when it is missing); nullptr before Attach.
    ImFont* Font() const override { return font; }
    // Called right after each ImGui frame begins, before any OnGUI: what it draws lies under the immediate
    // GUI (the retained UI adapter draws here).
    void SetBackgroundPass(std::function<void()> pass) override { backgroundPass = std::move(pass); }

    bool Button(const Rect& rect, std::string_view label, int fontSize, Color text,
                Color background) override;
    void Label(const Rect& rect, std::string_view text, int fontSize, Color color) override;
    void Box(const Rect& rect, std::string_view text, int fontSize, Color textColor,
             Color background) override;

private:
    void Detach();
    void MakeDeviceObjects();

    ImFont* font = nullptr;
    std::function<void()> backgroundPass;
    bool attached = false;
    bool inFrame = false;
    unsigned fontTexture = 0;  // the GUI atlas's texture in this context
    bool deviceObjects = false;
    int deviceSetUps = 0;
};

}  // namespace engine
