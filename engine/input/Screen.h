#pragma once
// The size of the screen (or window) in pixels and its pixel density, as the window layer reports it. Tests
// and headless runs set it themselves.

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // Negative sizes are refused with ArgumentOutOfRangeException; a dpi of 0 means unknown.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();
};

}  // namespace engine
