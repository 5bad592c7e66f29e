#pragma once
// The immediate-mode GUI pass: what behaviours draw from OnGUI (debug overlays, tester buttons). Coordinates
// are screen pixels with the origin at the TOP left, as immediate GUIs usually have them.
//
//   void OnGUI() override {
//       if (Gui::Button(Rect(10, 10, 200, 60), "Restart", 28)) Restart();
//       Gui::Label(Rect(10, 80, 400, 40), "Уровень 3", 24);
//   }
//
// A back end does the drawing and reports clicks: the window's draws with Dear ImGui; without one (headless)
// calls draw nothing and buttons are never pressed, unless a test installs a recording back end.
//
// While a modal layer is up (the overlay's dialog) only the buttons drawn inside it, within a ModalScope,
// can be pressed: every other button still draws but reports no click.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class GuiBackend {
public:
    virtual ~GuiBackend() = default;
    // Draws a button; true on the frame it was clicked.
    virtual bool Button(const Rect& rect, std::string_view label, int fontSize, Color text,
                        Color background) = 0;
    virtual void Label(const Rect& rect, std::string_view text, int fontSize, Color color) = 0;
    virtual void Box(const Rect& rect, std::string_view text, int fontSize, Color textColor,
                     Color background) = 0;
};

class Gui {
public:
    static constexpr int kDefaultFontSize = 18;

    static bool Button(const Rect& rect, std::string_view label, int fontSize = kDefaultFontSize);
    static void Label(const Rect& rect, std::string_view text, int fontSize = kDefaultFontSize);
    static void Box(const Rect& rect, std::string_view text = {}, int fontSize = kDefaultFontSize);

    // Colours for what is drawn next.
    static Color ContentColor();
    static void SetContentColor(Color color);
    static Color BackgroundColor();
    static void SetBackgroundColor(Color color);

    /// Raises (true) or lowers the modal layer.
    static void SetModal(bool up);
    static bool ModalUp();
    /// Marks what is drawn during its lifetime as the modal layer's own.
    class ModalScope {
    public:
        ModalScope();
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;
    };

    // The back end in use (not owned), or nullptr.
    static GuiBackend* Backend();
    static void SetBackend(GuiBackend* backend);
};

}  // namespace engine
