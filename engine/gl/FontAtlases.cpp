#include "engine/gl/FontAtlases.h"

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Latin with its supplement, Cyrillic, general punctuation (bullets, dashes, quotes), arrows and geometric
// shapes.
const ImWchar kGuiGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2000, 0x206F,
                                   0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

struct Built {
    std::unique_ptr<ImFontAtlas> owner;
    FontAtlases::Atlas atlas;
};

int builds = 0;

Built Build(float pixels, const ImWchar* ranges, const char* what) {
    Built built;
    built.owner = std::make_unique<ImFontAtlas>();
    ImFontAtlas& atlas = *built.owner;
    ImFont* font = nullptr;
    if (std::filesystem::exists(FontAtlases::kFontPath)) {
        // Two horizontal samples per pixel, not ImGui's default three: the glyphs are drawn scaled and
        // smoothed, where a third sample shows no difference, and a third of the rasterising goes.
        ImFontConfig config;
        config.OversampleH = 2;
        font = atlas.AddFontFromFileTTF(FontAtlases::kFontPath, pixels, &config, ranges);
    }
    if (!font) {
        Log::Warning(std::string(what) + " font not found at " + FontAtlases::kFontPath +
                     "; using the built-in font");
        font = atlas.AddFontDefault();
    }
    built.atlas.atlas = &atlas;
    built.atlas.font = font;
    atlas.GetTexDataAsRGBA32(&built.atlas.pixels, &built.atlas.width, &built.atlas.height);
    ++builds;
    return built;
}

Built& GuiHolder() {
    static Built gui;
    return gui;
}

Built& TextHolder() {
    static Built text;
    return text;
}

}  // namespace

const FontAtlases::Atlas& FontAtlases::Gui() {
    Built& held = GuiHolder();
    if (!held.owner) held = Build(kGuiFontPixels, kGuiGlyphRanges, "GUI");
    return held.atlas;
}

const FontAtlases::Atlas& FontAtlases::Text3D() {
    Built& held = TextHolder();
    // The ranges are ImGui's static table, reached through any atlas.
    if (!held.owner) held = Build(kTextFontPixels, ImFontAtlas().GetGlyphRangesCyrillic(), "3D text");
    return held.atlas;
}

bool FontAtlases::GuiBuilt() {
    return GuiHolder().owner != nullptr;
}

bool FontAtlases::Text3DBuilt() {
    return TextHolder().owner != nullptr;
}

int FontAtlases::Builds() {
    return builds;
}

}  // namespace engine
