/*
 * Ages the toasts and the pulse once a frame and redraws everything through the immediate GUI,
 * where the call that draws a button also reports its press. Each change to the dialogs or the
 * panel is followed by UpdateModal, which switches the GUI and the input together. Presses found
 * while drawing and presses by label both end in Choose or ClosePanel. These take the entry out of
 * the overlay before running its callback, so a callback may open the next dialog or panel.
 */
#include "engine/overlay/Overlay.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

constexpr int kTitleSize = 30;
constexpr int kTextSize = 22;

// Draws with the given colours, restoring the GUI's own afterwards.
template <class Fn>
void WithColors(Color content, Color background, Fn draw) {
    Color oldContent = Gui::ContentColor();
    Color oldBackground = Gui::BackgroundColor();
    Gui::SetContentColor(content);
    Gui::SetBackgroundColor(background);
    draw();
    Gui::SetContentColor(oldContent);
    Gui::SetBackgroundColor(oldBackground);
}

}  // namespace

Overlay& Overlay::Get() {
    return Runtime::Current().Module<Overlay>();
}

// Sets both values so that the strength starts at 1: a 0.25 s pulse with 0.15 s left stands at
// 0.6. Zero or negative seconds end a running pulse, as a length of 0 reads as strength 0.
void Overlay::Pulse(float seconds) {
    pulseLength = seconds > 0 ? seconds : 0;
    pulseRemaining = pulseLength;
}

void Overlay::Toast(std::string text, float seconds) {
    // Time is taken off before drawing, so a toast no longer than the next frame's delta is
    // removed without being seen.
    toasts.push_back({std::move(text), seconds});
}

void Overlay::ShowDialog(Dialog dialog) {
    // A dialog without buttons could never be answered and would stay modal. The added button
    // reports index 0.
    if (dialog.buttons.empty()) dialog.buttons.push_back("OK");
    dialogs.push_back(std::move(dialog));
    UpdateModal();
}

void Overlay::UpdateModal() {
    const bool up = !dialogs.empty() || panel.has_value();
    // Replacing a panel or queueing a second dialog changes nothing here; the GUI and the input
    // are told only when the overlay goes from empty to occupied or back.
    if (up == modal) return;
    modal = up;
    Gui::SetModal(up);
    Input::Module().SetCaptured(up);
}

void Overlay::Shutdown() {
    // The immediate GUI outlives the runtime: a dialog left up must not keep it modal.
    if (modal) Gui::SetModal(false);
    modal = false;
}

// A panel already open is overwritten, and its onClose isn't called.
void Overlay::ShowPanel(Panel shown) {
    panel = std::move(shown);
    UpdateModal();
}

void Overlay::ClosePanel() {
    if (!panel) return;
    // The callback is moved out first because reset destroys the panel that holds it. Running it
    // last lets it show a new panel, which a later reset would wipe.
    auto onClose = std::move(panel->onClose);
    panel.reset();
    UpdateModal();
    if (onClose) onClose();
}

bool Overlay::Press(std::string_view label) {
    if (!dialogs.empty()) {
        const auto& buttons = dialogs.front().buttons;
        // When two buttons share a label, the first one is pressed.
        auto it = std::find(buttons.begin(), buttons.end(), label);
        if (it == buttons.end()) return false;  // the dialog is modal: nothing under it can be pressed
        Choose(static_cast<int>(it - buttons.begin()));
        return true;
    }
    if (panel && label == CloseLabel) {
        ClosePanel();
        return true;
    }
    return false;
}

std::vector<std::string> Overlay::Toasts() const {
    std::vector<std::string> texts;
    for (const auto& toast : toasts) texts.push_back(toast.text);
    return texts;
}

// Needs at least one waiting dialog. The next in line is already at the front when the callback
// runs, and the input stays captured if there is one.
void Overlay::Choose(int index) {
    Dialog dialog = std::move(dialogs.front());
    dialogs.erase(dialogs.begin());
    UpdateModal();
    if (dialog.onChoice) dialog.onChoice(index);
}

void Overlay::OnStage(FrameStage stage) {
    if (stage != FrameStage::Overlay) return;
    float dt = Time::UnscaledDeltaTime();
    for (auto& toast : toasts) toast.remaining -= dt;
    std::erase_if(toasts, [](const ToastEntry& t) { return t.remaining <= 0; });
    pulseRemaining = std::max(0.0f, pulseRemaining - dt);
    if (pulseRemaining <= 0) pulseLength = 0;
    Draw();
}

void Overlay::Draw() {
    const float w = float(Screen::Width());
    const float h = float(Screen::Height());
    const Color text(1, 1, 1, 1);
    const Color sheet(0.12f, 0.14f, 0.2f, 0.94f);

    if (const float strength = PulseStrength(); strength > 0) {
        const float edge = 14;
        WithColors(text, Color(1.0f, 0.55f, 0.2f, 0.75f * strength), [&] {
            Gui::Box(Rect(0, 0, w, edge));
            Gui::Box(Rect(0, h - edge, w, edge));
            // The side bars start below the top bar and stop above the bottom one, so the
            // translucent corners aren't painted twice.
            Gui::Box(Rect(0, edge, edge, h - 2 * edge));
            Gui::Box(Rect(w - edge, edge, edge, h - 2 * edge));
        });
    }

    if (panel) {
        float pw = std::min(w - 40, 720.0f);
        float rowH = 40;
        // 140 is the height around the rows: 64 above, 70 below and 6 spare. Three rows give 260,
        // unless the window is too low.
        float ph = std::min(h - 40, 140 + rowH * float(panel->rows.size()));
        Rect area((w - pw) / 2, (h - ph) / 2, pw, ph);
        bool close = false;
        // The GUI is modal by now, so the overlay's own buttons need this scope to react.
        Gui::ModalScope own;
        WithColors(text, sheet, [&] {
            Gui::Box(area);
            Gui::Label(Rect(area.x + 20, area.y + 14, pw - 40, 40), panel->title, kTitleSize);
            float y = area.y + 64;
            for (const auto& row : panel->rows) {
                // Rows that don't fit are left out; there is no scrolling. A panel 180 high shows
                // one row, ending at 104 of the allowed 110.
                if (y + rowH > area.y + ph - 70) break;
                Gui::Label(Rect(area.x + 24, y, pw - 48, rowH), row, kTextSize);
                y += rowH;
            }
            // Under a dialog the Close button isn't even drawn, since the dialog has to be
            // answered first.
            close = dialogs.empty() &&
                    Gui::Button(Rect(area.x + pw - 160, area.y + ph - 64, 140, 48), CloseLabel, kTextSize);
        });
        // Waits until the drawing lambda is done, because closing destroys the panel whose rows it
        // reads.
        if (close) ClosePanel();
    }

    float y = h - 90;
    // Walks from the newest toast upwards; each 56-high box leaves a gap of 8.
    for (auto it = toasts.rbegin(); it != toasts.rend(); ++it) {
        WithColors(text, Color(0.05f, 0.05f, 0.05f, 0.85f),
                   [&] { Gui::Box(Rect(w / 2 - 300, y, 600, 56), it->text, kTextSize); });
        y -= 64;
    }

    if (!dialogs.empty()) {
        const Dialog& dialog = dialogs.front();
        float dw = std::min(w - 40, 640.0f);
        float dh = 260;
        Rect area((w - dw) / 2, (h - dh) / 2, dw, dh);
        // Only noted in the loop: Choose moves the dialog away while its buttons are still being
        // read.
        int chosen = -1;
        WithColors(text, Color(0, 0, 0, 0.55f), [&] { Gui::Box(Rect(0, 0, w, h)); });
        Gui::ModalScope own;
        WithColors(text, sheet, [&] {
            Gui::Box(area);
            Gui::Label(Rect(area.x + 24, area.y + 18, dw - 48, 40), dialog.title, kTitleSize);
            Gui::Label(Rect(area.x + 24, area.y + 70, dw - 48, 90), dialog.message, kTextSize);
            float bw = 180;
            // Aligns the row to the right. With a width of 640 and two buttons it starts at 240,
            // and the second button runs from 436 to 616, 24 short of the edge. ShowDialog
            // guarantees a button, so size() - 1 can't wrap.
            float x =
                area.x + dw - 24 - bw * float(dialog.buttons.size()) - 16 * float(dialog.buttons.size() - 1);
            for (std::size_t i = 0; i < dialog.buttons.size(); ++i) {
                if (Gui::Button(Rect(x, area.y + dh - 76, bw, 54), dialog.buttons[i], kTextSize))
                    chosen = int(i);
                x += bw + 16;
            }
        });
        if (chosen >= 0) Choose(chosen);
    }
}

}  // namespace engine
