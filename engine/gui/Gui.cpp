#include "engine/gui/Gui.h"

namespace engine {

namespace {
struct State {
    GuiBackend* backend = nullptr;
    Color content = Color::White();
    Color background = Color(0.15f, 0.15f, 0.18f, 0.9f);
};

State& S() {
    static State state;
    return state;
}
}  // namespace

bool Gui::Button(const Rect& rect, std::string_view label, int fontSize) {
    auto* b = S().backend;
    return b && b->Button(rect, label, fontSize, S().content, S().background);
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
