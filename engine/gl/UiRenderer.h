#pragma once
// The retained UI drawn with Dear ImGui: every frame, right after the ImGui frame begins, the active UI tree
// (UiModule::BuildDrawList: root canvases by sorting order, elements in sibling order, a parent before its
// children) is drawn into ImGui's background draw list at each element's rectangle, so the immediate GUI lies
// on top of it. Images and raw images draw their textures (tinted by their colour and, for a control's target
// graphic, the control's state tint), text draws with DejaVu Sans (Latin and Cyrillic), and the canvas
// groups' alpha multiplies everything.
//
// Pointer input reaches the controls through the event system, which reads the engine's input itself. The
// adapter adds what the controls leave to it: the open list of an expanded dropdown (drawn on top; while it
// is open the adapter takes the pointer, so a pick or a press beside the list reaches nothing under it), the
// colour picker's fields (an ImGui picker at its rectangle), and typing into the focused input field (the
// platform layer turns its text and key events into TypeText and PressEditKey).
//
// Elements under a scroll view are drawn clipped to it (the picker's fields too). The open list stays on the
// screen: below the dropdown, else above it, else pushed inside; a list taller than the screen shows what
// fits and scrolls by dragging or the wheel, and an entry is picked by a press released without a drag. The
// list is drawn over everything, pickers included, and pickers take no input while it is open.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiModule.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class Dropdown;
class EventSystem;
class GlRenderer;
class ImGuiFrameHost;
class TextGraphic;

class UiRenderer final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::UiInput;

    UiRenderer() = default;
    ~UiRenderer() override;

    // The current runtime's adapter, nullptr when none was made.
    static UiRenderer* Find();

    // The editing keys an input field takes while it is focused.
    enum class EditKey { Backspace, Submit, Cancel };

    // Draws from now on in the host's frames, with the renderer's textures.
    void Attach(ImGuiFrameHost& layer, GlRenderer& renderer);
    bool Attached() const { return layer != nullptr; }
    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    // Typing for the focused input field (UTF-8 text, or an editing key); true when a field took it.
    bool TypeText(std::string_view utf8);
    bool PressEditKey(EditKey key);

    // Draws the UI tree into the list (inside an ImGui frame). Done by the layer's background pass.
    void Draw(ImDrawList& list);

    // Elements drawn in the last frame.
    int LastDrawnElements() const { return drawnElements; }
    // Whether the UI font has a glyph of its own for the character (no fallback box).
    bool FontHasGlyph(char32_t character) const;

    // Height of one entry of an expanded dropdown's list, in screen pixels, for a dropdown this tall.
    static float DropdownEntryHeight(float dropdownHeight) { return dropdownHeight; }

    // The window loop's event feed while this adapter is attached to it; dropped with the adapter.
    ScopedConnection windowEvents;

private:
    struct OpenList {
        Ref<Dropdown> dropdown;
        engine::Rect listRect;   // screen pixels, origin bottom left
        engine::Rect ownerRect;  // the dropdown's own rectangle
        float entryHeight = 0;
        int first = 0;  // the first entry shown (the list scrolls when it is taller than the screen)
    };
    // The scrolling of the open list, kept from frame to frame while the same dropdown stays open.
    struct ListScroll {
        Ref<Dropdown> dropdown;
        int first = -1;  // -1: not placed yet (it starts with the chosen entry in view)
        bool pressed = false;
        bool scrolled = false;
        float pressY = 0;
        int pressFirst = 0;
    };

    void DrawText(ImDrawList& list, const TextGraphic& text, const engine::Rect& rect, float pixelsPerUnit,
                  float alpha);
    void DrawOpenList(ImDrawList& list, Dropdown& dropdown, const engine::Rect& ownerRect, float alpha);
    void HandleOpenLists();

    ImGuiFrameHost* layer = nullptr;
    GlRenderer* renderer = nullptr;
    std::vector<OpenList> openLists;
    ListScroll listScroll;
    std::vector<UiDrawItem> drawItems;  // this frame's elements, the list reused from frame to frame
    Ref<EventSystem> heldEventSystem;   // whose input the adapter holds while a list is open
    std::vector<const char*> lineStarts;
    std::vector<const char*> lineEnds;
    int drawnElements = 0;
};

}  // namespace engine
