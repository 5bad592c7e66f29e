#include "engine/gl/FontAtlases.h"

#include <filesystem>
#include <future>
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
    bool fellBack = false;  // DejaVu Sans was missing: told on the main thread
};

int builds = 0;

// Runs on the main thread, or on the worker of BuildGuiInBackground: it touches nothing shared.
Built Build(float pixels, const ImWchar* ranges) {
    Built built;
    built.owner = std::make_unique<ImFontAtlas>();
    ImFontAtlas& atlas = *built.owner;
    // Only the rows the glyphs use: less to upload at the first frame (the GUI one is 1024 x 585, not 1024).
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFont* font = nullptr;
    if (std::filesystem::exists(FontAtlases::kFontPath)) {
        // Two horizontal samples per pixel, not ImGui's default three: the glyphs are drawn scaled and
        // smoothed, where a third sample shows no difference, and a third of the rasterising goes.
        ImFontConfig config;
        config.OversampleH = 2;
        font = atlas.AddFontFromFileTTF(FontAtlases::kFontPath, pixels, &config, ranges);
    }
    if (!font) {
        built.fellBack = true;
        font = atlas.AddFontDefault();
    }
    built.atlas.atlas = &atlas;
    built.atlas.font = font;
    atlas.GetTexDataAsRGBA32(&built.atlas.pixels, &built.atlas.width, &built.atlas.height);
    return built;
}

void Keep(Built& held, Built built, const char* what) {
    if (built.fellBack) {
        Log::Warning(std::string(what) + " font not found at " + FontAtlases::kFontPath +
                     "; using the built-in font");
    }
    held = std::move(built);
    ++builds;
}

Built& GuiHolder() {
    static Built gui;
    return gui;
}

std::future<Built>& GuiInBackground() {
    static std::future<Built> pending;
    return pending;
}

Built& TextHolder() {
    static Built text;
    return text;
}

}  // namespace

const FontAtlases::Atlas& FontAtlases::Gui() {
    Built& held = GuiHolder();
    if (!held.owner) {
        std::future<Built>& pending = GuiInBackground();
        Keep(held, pending.valid() ? pending.get() : Build(kGuiFontPixels, kGuiGlyphRanges), "GUI");
    }
    return held.atlas;
}

void FontAtlases::BuildGuiInBackground() {
    std::future<Built>& pending = GuiInBackground();
    if (GuiHolder().owner || pending.valid()) return;
    pending = std::async(std::launch::async, [] { return Build(kGuiFontPixels, kGuiGlyphRanges); });
}

const FontAtlases::Atlas& FontAtlases::Text3D() {
    Built& held = TextHolder();
    // The ranges are ImGui's static table, reached through any atlas.
    if (!held.owner) Keep(held, Build(kTextFontPixels, ImFontAtlas().GetGlyphRangesCyrillic()), "3D text");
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
