/*
 * Passes immediate GUI calls to the installed back end with the current colours, which live in one
 * process-wide state and so stay set for later callers until changed.
 */
#include "engine/gui/Gui.h"

namespace engine {

namespace {
struct State {
    GuiBackend* backend = nullptr;
    Color content = Color::White();
    Color background = Color(0.15f, 0.15f, 0.18f, 0.9f);
    bool modal = false;
    // A depth, not a flag: two nested scopes take it through 1, 2, 1, 0, so closing the inner one
    // leaves the outer in force.
    int insideModal = 0;
};

State& S() {
    static State state;
    return state;
}
}  // namespace

bool Gui::Button(const Rect& rect, std::string_view label, int fontSize) {
    auto* b = S().backend;
    if (!b) return false;
    const bool clicked = b->Button(rect, label, fontSize, S().content, S().background);
    // The click is filtered only after the back end has drawn the button: with the modal up and
    // depth 0, a click returns false.
    return clicked && (!S().modal || S().insideModal > 0);
}

void Gui::SetModal(bool up) {
    S().modal = up;
}
bool Gui::ModalUp() {
    return S().modal;
}
Gui::ModalScope::ModalScope() {
    ++S().insideModal;
}
Gui::ModalScope::~ModalScope() {
    --S().insideModal;
}

void Gui::Label(const Rect& rect, std::string_view text, int fontSize) {
    if (auto* b = S().backend) b->Label(rect, text, fontSize, S().content);
}

void Gui::Box(const Rect& rect, std::string_view text, int fontSize) {
    if (auto* b = S().backend) b->Box(rect, text, fontSize, S().content, S().background);
}

Color Gui::ContentColor() {
    return S().content;
}
void Gui::SetContentColor(Color color) {
    S().content = color;
}
Color Gui::BackgroundColor() {
    return S().background;
}
void Gui::SetBackgroundColor(Color color) {
    S().background = color;
}

GuiBackend* Gui::Backend() {
    return S().backend;
}
void Gui::SetBackend(GuiBackend* backend) {
    S().backend = backend;
}

}  // namespace engine
