#pragma once
// The glyph atlases of the program's two fonts, rasterised once per process, each the first time it is asked
// for, and shared by everything that draws with it:
// - the GUI atlas: DejaVu Sans at 32 px (Latin with its supplement, Cyrillic, punctuation, arrows, geometric
//   shapes), which every ImGui context of the process uses (the immediate GUI and the retained UI);
// - the 3D text atlas: DejaVu Sans at 48 px (Latin and Cyrillic), for TextMesh, first asked for when 3D
//   text is first drawn.
// Either falls back to ImGui's built-in font (with a warning) where DejaVu Sans is not installed.
//
// Building is CPU work only; the atlases keep their RGBA pixels, so a later GL context uploads its own
// texture without rasterising again. Main thread only, but for the one background build the game starts
// while its window opens; the atlases live until the process ends.

#include <imgui.h>

namespace engine {

class FontAtlases {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kGuiFontPixels = 32.0f;
    static constexpr float kTextFontPixels = 48.0f;

    struct Atlas {
        ImFontAtlas* atlas = nullptr;
        ImFont* font = nullptr;
        // The atlas's pixels, RGBA, rows top first.
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
    };

    // The atlases, built on the first call (the GUI one waits for its background build when one runs).
    static const Atlas& Gui();
    static const Atlas& Text3D();

    // Starts rasterising the GUI atlas on a worker thread, for Gui() to take when it is first asked for.
    // Call before any ImGui context exists (ImGui counts its allocations in the current context), and when
    // the GUI atlas is not built yet; otherwise it does nothing.
    static void BuildGuiInBackground();

    // Whether an atlas was built yet, and how many were built in all (each at most once).
    static bool GuiBuilt();
    static bool Text3DBuilt();
    static int Builds();
};

}  // namespace engine
