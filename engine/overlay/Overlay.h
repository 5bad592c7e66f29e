#pragma once
// The window's overlay: short toasts, one modal dialog and simple list panels, drawn above the UI at the
// frame's overlay point through the immediate GUI. Platform stand-ins use it for what a device shows in
// system windows (a sign-in prompt, an achievements list).
//
// Shown in layers, bottom to top: a pulse of the window's edges (what a vibration looks like on a machine
// that cannot shake), the panel (one at a time; a new one replaces it), the toasts (newest at
// the bottom, each for its seconds of unscaled time), the dialog (one at a time; later ones wait in order).
// A dialog button or the panel's "Close" is pressed with the mouse or a touch, or by its label from code
// (Press, for the autoplay bot and tests). The dialog and the panel stand for system windows over the game,
// so they are modal: while either is up it takes the pointer from the engine's input (the UI and the game
// see no touch or click) and from every immediate-GUI button but the overlay's own; both come back when the
// last of them closes. Main thread only: work from other threads comes through the runtime's main-thread
// queue.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class Overlay final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Overlay;
    static constexpr std::string_view CloseLabel = "Close";

    struct Dialog {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        // The index of the pressed button.
        std::function<void(int)> onChoice;
    };

    struct Panel {
        std::string title;
        std::vector<std::string> rows;
        std::function<void()> onClose;
    };

    /// The running engine's overlay, created on first use.
    static Overlay& Get();

    void Toast(std::string text, float seconds = 3.0f);
    void ShowDialog(Dialog dialog);
    void ShowPanel(Panel panel);
    void ClosePanel();
    /// Flashes the window's edges, fading out over the seconds (unscaled time); a new pulse restarts it.
    void Pulse(float seconds = 0.25f);
    /// The pulse's strength now: 1 when it starts, falling to 0 when it ends.
    float PulseStrength() const { return pulseLength > 0 ? pulseRemaining / pulseLength : 0.0f; }

    /// Presses the open dialog's button, or the panel's Close, with that label; false when none shows it.
    bool Press(std::string_view label);

    /// What shows now (for tests and the bot).
    const Dialog* CurrentDialog() const { return dialogs.empty() ? nullptr : &dialogs.front(); }
    const Panel* CurrentPanel() const { return panel ? &*panel : nullptr; }
    std::vector<std::string> Toasts() const;

    void OnStage(FrameStage stage) override;
    void Shutdown() override;

private:
    struct ToastEntry {
        std::string text;
        float remaining = 0;
    };

    void Choose(int index);
    void Draw();
    // Takes the input while a dialog or the panel is up, gives it back when neither is.
    void UpdateModal();

    std::vector<Dialog> dialogs;
    std::optional<Panel> panel;
    std::vector<ToastEntry> toasts;
    float pulseRemaining = 0;
    float pulseLength = 0;
    bool modal = false;
};

}  // namespace engine
