#pragma once
// A hidden window on SDL's off-screen driver with the renderer, the UI adapter and ImGui attached to a fresh
// engine. Tests skip (with the reason) where no GL context can be made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/math/Color.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override {
        std::string why;
        if (!Window::DisplayAvailable(&why, true)) GTEST_SKIP() << "no GL-capable video driver: " << why;
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.vsync = false;
        try {
            window = std::make_unique<Window>(settings);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no OpenGL context here: " << e.what();
        }
        // The engine goes before the window (declared after it), so GL objects are freed with the context
        // alive.
        runner = std::make_unique<HeadlessRunner>();
        parts = WindowGraphics::Attach(*window);
    }

    void TearDown() override {
        runner.reset();
        Screen::Reset();
    }

    std::shared_ptr<Texture2D> Capture() { return WindowGraphics::CaptureFrame(runner->GetRuntime()); }

    static float Brightness(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
    static float Distance(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessRunner> runner;
    WindowGraphics::Parts parts;
};

}  // namespace engine::testing
