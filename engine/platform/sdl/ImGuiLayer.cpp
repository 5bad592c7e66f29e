/*
 * Carries one ImGui context through attaching, frames and teardown, and draws the immediate GUI
 * into it. Attach builds the context around the shared font atlas, OnStage opens a frame before
 * the GUI pass and renders it afterwards, and Detach undoes everything. Button, Label and Box draw
 * only between those two stages, converting pixels to points first. The attached and inFrame flags
 * guard the order, so a call at the wrong time does nothing. The window's GL context has to be
 * current in the first GUI frame and in Detach, where the font texture is made and deleted.
 */
#include "engine/platform/sdl/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/gl/FontAtlases.h"
#include "engine/gl/GlRenderer.h"
#include "engine/platform/sdl/Window.h"

namespace engine {

namespace {
ImU32 ToImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// The immediate GUI works in screen pixels; ImGui in window points (fewer on high-DPI screens).
Rect ToPoints(const Rect& r) {
    // At scale 2, a 200 x 80 rectangle at (100, 50) becomes 100 x 40 at (50, 25). A scale of zero
    // counts as 1, which keeps the division valid.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const float sx = scale.x > 0 ? scale.x : 1.0f;
    const float sy = scale.y > 0 ? scale.y : 1.0f;
    return Rect(r.x / sx, r.y / sy, r.width / sx, r.height / sy);
}

float FontToPoints(int fontSize) {
    const float sy = ImGui::GetIO().DisplayFramebufferScale.y;
    return static_cast<float>(fontSize) / (sy > 0 ? sy : 1.0f);
}

void DrawCentered(ImDrawList* list, ImFont* font, float size, const Rect& rect, std::string_view text,
                  ImU32 colour) {
    const char* begin = text.data();
    // A string_view need not end in a NUL, so ImGui is given the explicit end.
    const char* end = text.data() + text.size();
    const ImVec2 extent = font->CalcTextSizeA(size, rect.width, 0.0f, begin, end);
    // Text measuring 120 x 20 in a 200 x 40 rectangle starts 40 points in and 10 down.
    const ImVec2 at(rect.x + (rect.width - extent.x) * 0.5f, rect.y + (rect.height - extent.y) * 0.5f);
    list->AddText(font, size, at, colour, begin, end, rect.width);
}
}  // namespace

// Harmless after Shutdown, since Detach returns at once when nothing is attached.
ImGuiLayer::~ImGuiLayer() {
    Detach();
}

void ImGuiLayer::Attach(Window& window) {
    if (attached) return;
    IMGUI_CHECKVERSION();
    // The GUI font is rasterised once per process (at one size, scaled for the others) and shared by every
    // context made here.
    const FontAtlases::Atlas& shared = FontAtlases::Gui();
    ImGui::CreateContext(shared.atlas);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the program
    ImGui::StyleColorsDark();
    font = shared.font;
    // Scales only text drawn at ImGui's current font size; the methods below pass explicit sizes.
    io.FontGlobalScale = 0.6f;
    ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext());
    // The frames are drawn by the renderer (GlRenderer::DrawGui), which takes commands' vertex offsets.
    io.BackendRendererName = "molaris-gl";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    attached = true;
    Gui::SetBackend(this);
    Runtime::Current().SetGuiActive(true);
}

void ImGuiLayer::MakeDeviceObjects() {
    // What the frame drew so far goes to the driver first: a software driver draws it on its own threads
    // while the font is uploaded here, instead of after.
    glFlush();
    const FontAtlases::Atlas& shared = FontAtlases::Gui();
    // The earlier texture binding is restored after the upload, so other GL code finds it
    // unchanged.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A row length left over from another upload would make GL read the atlas with the wrong
    // stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, shared.width, shared.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 shared.pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture)));
    deviceObjects = true;
    ++deviceSetUps;
}

void ImGuiLayer::Detach() {
    if (!attached) return;
    // Another backend may have been set since Attach; that one is left in place.
    if (Gui::Backend() == this) Gui::SetBackend(nullptr);
    // Closes an open frame without rendering it. This and the SDL shutdown need the context, so
    // DestroyContext comes after them.
    if (inFrame) ImGui::EndFrame();
    inFrame = false;
    if (fontTexture) glDeleteTextures(1, &fontTexture);
    fontTexture = 0;
    ImGui::GetIO().Fonts->SetTexID(ImTextureID{});  // the shared atlas names no texture of a gone context
    deviceObjects = false;
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    font = nullptr;
    backgroundPass = nullptr;
    attached = false;
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->SetGuiActive(false);
}

void ImGuiLayer::Shutdown() {
    Detach();
}

// ImGui sees every event, but only text and key presses are claimed, and only while a field wants
// text. Mouse events and key releases still reach the caller.
bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!attached) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    return io.WantTextInput && (event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN);
}

void ImGuiLayer::OnStage(FrameStage stage) {
    if (!attached) return;
    if (stage == FrameStage::BeforeGui && !inFrame) {
        // Must precede NewFrame, which picks up the atlas's texture id for the frame's draw
        // commands.
        if (!deviceObjects) MakeDeviceObjects();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        inFrame = true;
        if (backgroundPass) backgroundPass();
    } else if (stage == FrameStage::AfterGui && inFrame) {
        // Render also ends the ImGui frame; its draw data stays valid until the next NewFrame.
        ImGui::Render();
        if (GlRenderer* renderer = GlRenderer::Find()) renderer->DrawGui(*ImGui::GetDrawData());
        inFrame = false;
    }
}

bool ImGuiLayer::Button(const Rect& pixels, std::string_view label, int fontSize, Color text,
                        Color background) {
    if (!inFrame) return false;
    const Rect rect = ToPoints(pixels);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 min(rect.x, rect.y);
    const ImVec2 max(rect.x + rect.width, rect.y + rect.height);
    // False turns off clipping to the current ImGui window, to which these buttons do not belong.
    const bool hovered = ImGui::IsMouseHoveringRect(min, max, false);
    Color fill = background;
    // Channels may pass 1 here (0.95 becomes 1.05); the conversion to ImU32 clamps them.
    if (hovered) fill = Color(fill.r + 0.1f, fill.g + 0.1f, fill.b + 0.1f, fill.a);
    list->AddRectFilled(min, max, ToImColor(fill), 6.0f);
    list->AddRect(min, max, ToImColor(Color(text.r, text.g, text.b, 0.5f * text.a)), 6.0f);
    DrawCentered(list, font, FontToPoints(fontSize), rect, label, ToImColor(text));
    // True only in the frame of the release, judged by where the pointer is then.
    return hovered && ImGui::IsMouseReleased(ImGuiMouseButton_Left);
}

// Starts at the rectangle's top left and wraps at its width; the height does not limit the text.
void ImGuiLayer::Label(const Rect& pixels, std::string_view text, int fontSize, Color color) {
    if (!inFrame) return;
    const Rect rect = ToPoints(pixels);
    ImGui::GetForegroundDrawList()->AddText(font, FontToPoints(fontSize), ImVec2(rect.x, rect.y),
                                            ToImColor(color), text.data(), text.data() + text.size(),
                                            rect.width);
}

void ImGuiLayer::Box(const Rect& pixels, std::string_view text, int fontSize, Color textColor,
                     Color background) {
    if (!inFrame) return;
    const Rect rect = ToPoints(pixels);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                        ToImColor(background), 4.0f);
    if (!text.empty()) DrawCentered(list, font, FontToPoints(fontSize), rect, text, ToImColor(textColor));
}

}  // namespace engine
