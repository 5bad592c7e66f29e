#pragma once
// A GUI back end for tests of the test panels: records every button (rectangle, caption, font size) and
// reports a click on the one whose caption is `press`.

#include <string>
#include <vector>

#include "engine/gui/Gui.h"

namespace services_testing {

class RecordingGui : public engine::GuiBackend {
public:
    struct Drawn {
        engine::Rect rect;
        std::string label;
        int fontSize;
    };

    RecordingGui() { engine::Gui::SetBackend(this); }
    ~RecordingGui() override { engine::Gui::SetBackend(nullptr); }
    RecordingGui(const RecordingGui&) = delete;
    RecordingGui& operator=(const RecordingGui&) = delete;

    bool Button(const engine::Rect& rect, std::string_view label, int fontSize, engine::Color,
                engine::Color) override {
        buttons.push_back({rect, std::string(label), fontSize});
        return label == press;
    }
    void Label(const engine::Rect&, std::string_view, int, engine::Color) override {}
    void Box(const engine::Rect&, std::string_view, int, engine::Color, engine::Color) override {}

    std::vector<Drawn> buttons;
    std::string press;
};

}  // namespace services_testing
