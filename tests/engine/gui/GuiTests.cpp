/*
 * Checks that immediate-mode GUI calls made in OnGUI reach a replaceable back end, and that a
 * press reported by the back end comes back as the button's result. A behaviour draws a label and
 * a button on each GUI pass, and a fake back end writes them down in order. The runtime must be
 * told that a GUI pass is active, or OnGUI is not called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/gui/Gui.h"

namespace engine {
namespace {

// Records what is drawn and presses the button whose label it is told to.
class RecordingGui : public GuiBackend {
public:
    std::vector<std::string> drawn;
    std::string press;
    bool Button(const Rect&, std::string_view label, int fontSize, Color, Color) override {
        drawn.push_back("button:" + std::string(label) + "@" + std::to_string(fontSize));
        // Answering true plays the part of a click for as long as press holds this label.
        return label == press;
    }
    void Label(const Rect&, std::string_view text, int, Color) override {
        drawn.push_back("label:" + std::string(text));
    }
    void Box(const Rect&, std::string_view text, int, Color, Color) override {
        drawn.push_back("box:" + std::string(text));
    }
};

class Overlay : public Behaviour {
public:
    int restarts = 0;
    void OnGUI() override {
        Gui::Label(Rect(0, 0, 100, 20), "Уровень");
        if (Gui::Button(Rect(0, 30, 100, 40), "Restart", 28)) ++restarts;
    }
};

TEST(ImmediateGui, RunsOnlyWithAGuiPassAndReportsClicksFromTheBackEnd) {
    HeadlessRunner runner;
    auto* overlay = GameObject::Create("O")->AddComponent<Overlay>();
    RecordingGui backend;
    Gui::SetBackend(&backend);

    runner.Step();
    EXPECT_TRUE(backend.drawn.empty()) << "no GUI pass is attached headless";

    runner.GetRuntime().SetGuiActive(true);
    runner.Step();
    EXPECT_EQ(backend.drawn, (std::vector<std::string>{"label:Уровень", "button:Restart@28"}));
    EXPECT_EQ(overlay->restarts, 0);
    backend.press = "Restart";
    runner.Step();
    EXPECT_EQ(overlay->restarts, 1);

    // The back end is a local object behind a global setting, so it is taken out before it goes.
    // Without one, a button reports no click.
    Gui::SetBackend(nullptr);
    EXPECT_FALSE(Gui::Button(Rect(0, 0, 1, 1), "Restart"));
}

}  // namespace
}  // namespace engine
