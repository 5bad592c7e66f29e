/*
 * Draws the UI module's items through Dear ImGui and runs the open dropdown list, which it handles
 * itself instead of the event system. Attach hooks Draw into the start of each ImGui frame; Draw
 * turns every visible item into quads, text or a picker window and leaves an expanded dropdown for
 * last. DrawOpenList records in openLists where the list was drawn, and HandleOpenLists tests the
 * pointer against that record at the next input stage. The two also share listScroll, which holds
 * the first visible entry and the state of a press. TypeText and PressEditKey pass keyboard input
 * to the focused field.
 */
#include "engine/gl/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/ImGuiFrameHost.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

// The element's alpha multiplies the colour's own, so fading an element fades its tinted parts
// alike.
ImU32 ToImColor(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Screen pixels (origin bottom left) to ImGui's coordinates (origin top left, in window points).
struct ScreenToGui {
    float height = 0;
    float sx = 1;
    float sy = 1;
    // Flips y and divides by the frame buffer scale: with a height of 1200 and a scale of 2, pixel
    // (200, 300) becomes (100, 450).
    ImVec2 operator()(Vector3 p) const { return ImVec2(p.x / sx, (height - p.y) / sy); }
    ImVec2 operator()(Vector2 p) const { return ImVec2(p.x / sx, (height - p.y) / sy); }
};

ScreenToGui CurrentMapping() {
    ScreenToGui map;
    map.height = static_cast<float>(Screen::Height());
    const ImGuiIO& io = ImGui::GetIO();
    // A scale of zero or less is replaced by 1, as the mapping divides by it.
    map.sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    map.sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    return map;
}

// The control whose target graphic this is (on the same object or its parent), for its state tint.
Color TintFor(const Graphic& graphic) {
    for (GameObject* o = graphic.GetGameObject(); o; o = o->ParentObject()) {
        for (const auto& component : o->Components()) {
            auto* selectable = dynamic_cast<Selectable*>(component.get());
            if (selectable && selectable->IsActiveAndEnabled() && selectable->TargetGraphic() == &graphic) {
                return selectable->CurrentTint();
            }
        }
        // Ends the walk once the parent has been searched, so a control further up never tints
        // this graphic.
        if (o != graphic.GetGameObject()) break;
    }
    // White leaves the colour unchanged when multiplied.
    return Color::White();
}

ImTextureID TextureId(unsigned name) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name));
}

}  // namespace

UiRenderer::~UiRenderer() {
    Shutdown();
}

UiRenderer* UiRenderer::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<UiRenderer>() : nullptr;
}

// Keeps plain pointers to both arguments and a pass that captures this object, so the host and
// renderer must stay alive until Shutdown has unhooked the pass.
void UiRenderer::Attach(ImGuiFrameHost& gui, GlRenderer& gl) {
    layer = &gui;
    renderer = &gl;
    gui.SetBackgroundPass([this] { Draw(*ImGui::GetBackgroundDrawList()); });
}

void UiRenderer::Shutdown() {
    if (layer) layer->SetBackgroundPass(nullptr);
    // Input taken from the event system for an open list is given back, or it would stay deaf
    // after the renderer is gone.
    if (EventSystem* held = heldEventSystem.Get()) held->SetReadsInput(true);
    heldEventSystem = nullptr;
    layer = nullptr;
    renderer = nullptr;
    openLists.clear();
}

bool UiRenderer::FontHasGlyph(char32_t character) const {
    ImFont* font = layer ? layer->Font() : nullptr;
    // The lookup without fallback returns null for a missing character, where the ordinary one
    // would return the replacement glyph.
    return font && font->FindGlyphNoFallback(static_cast<ImWchar>(character)) != nullptr;
}

void UiRenderer::OnStage(FrameStage stage) {
    if (stage == FrameStage::Input && layer) HandleOpenLists();
}

// Works on the rectangles of the last Draw, so the pointer is tested against what the user
// actually saw. In order: drop closed lists, take over or return the pointer, then apply wheel,
// press, drag and release.
void UiRenderer::HandleOpenLists() {
    std::erase_if(openLists, [](const OpenList& l) { return !l.dropdown || !l.dropdown->IsExpanded(); });
    EventSystem* current = EventSystem::Current();
    if (openLists.empty()) {
        listScroll = {};
        // Hand the pointer back once the press that closed the list is over.
        if (EventSystem* held = heldEventSystem.Get(); held && !Input::GetMouseButton(0)) {
            held->SetReadsInput(true);
            heldEventSystem = nullptr;
        }
        return;
    }
    // Only an event system that was reading input is taken over, so one that was switched off
    // elsewhere is not switched on when the list closes.
    if (current && current->ReadsInput() && !heldEventSystem) {
        heldEventSystem = current;
        current->SetReadsInput(false);
    }
    const Vector3 mouse = Input::MousePosition();
    const Vector2 p(mouse.x, mouse.y);
    for (OpenList& open : openLists) {
        Dropdown* dropdown = open.dropdown.Get();
        if (!dropdown || open.entryHeight <= 0) continue;
        const int count = static_cast<int>(dropdown->Options().size());
        // Adding a half rounds to nearest, so float error cannot lose a row: 150 / 30 may come out
        // as 4.9999 and still gives 5.
        const int shown = std::max(1, static_cast<int>(open.listRect.height / open.entryHeight + 0.5f));
        const int maxFirst = std::max(0, count - shown);
        // A different dropdown starts with fresh scroll and press state.
        if (listScroll.dropdown.Get() != dropdown) listScroll = {dropdown};
        if (layer && open.listRect.Contains(p)) {
            const float wheel = ImGui::GetIO().MouseWheel;
            // Wheel up is positive and shows earlier entries: from first 4, one notch gives 3. A
            // movement of less than one notch is cut to zero.
            if (wheel != 0) listScroll.first = std::clamp(open.first - static_cast<int>(wheel), 0, maxFirst);
        }
        if (Input::GetMouseButtonDown(0)) {
            if (open.listRect.Contains(p)) {
                listScroll.pressed = true;
                listScroll.scrolled = false;
                listScroll.pressY = p.y;
                listScroll.pressFirst = open.first;
            } else {
                // A press beside the list (the dropdown itself included) closes it and goes nowhere else.
                dropdown->Hide();
                continue;
            }
        }
        if (listScroll.pressed && Input::GetMouseButton(0)) {
            const float moved = p.y - listScroll.pressY;
            // Once the pointer has moved this far, the press stays a scroll even if it returns to
            // its start, so letting go selects nothing.
            if (std::abs(moved) >= static_cast<float>(EventSystem::kDefaultDragThreshold))
                listScroll.scrolled = true;
            if (listScroll.scrolled) {
                // Dragging up brings later entries into view.
                const int by = static_cast<int>(moved / open.entryHeight);
                // Counted from the entry that was first at the press, so steps do not add up from
                // frame to frame: with 30 pixel rows, 75 pixels up from first 3 gives 5, if
                // maxFirst allows it.
                listScroll.first = std::clamp(listScroll.pressFirst + by, 0, maxFirst);
            }
        }
        if (listScroll.pressed && Input::GetMouseButtonUp(0)) {
            listScroll.pressed = false;
            if (!listScroll.scrolled && open.listRect.Contains(p)) {
                // Rows count downwards from the top edge while y grows upwards: for a list from y
                // 100 to 250 with 30 pixel rows, a release at 185 gives 65 / 30, so row 2.
                const int row =
                    static_cast<int>((open.listRect.y + open.listRect.height - p.y) / open.entryHeight);
                dropdown->SelectOption(std::clamp(open.first + row, 0, count - 1));
            }
        }
    }
}

namespace {

// Being selected is not enough; the field must also report focus. Null when there is no event
// system, selection, field or focus.
InputField* FocusedField() {
    EventSystem* system = EventSystem::Current();
    GameObject* selected = system ? system->CurrentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->IsFocused() ? field : nullptr;
}

}  // namespace

// Returns false when no field has focus, which tells the caller that the text was not used.
bool UiRenderer::TypeText(std::string_view utf8) {
    InputField* field = FocusedField();
    if (!field) return false;
    field->AppendText(utf8);
    return true;
}

bool UiRenderer::PressEditKey(EditKey key) {
    InputField* field = FocusedField();
    if (!field) return false;
    switch (key) {
        case EditKey::Backspace:
            field->Backspace();
            return true;
        case EditKey::Submit:
            field->Submit();
            return true;
        case EditKey::Cancel:
            field->DeactivateInputField();
            return true;
    }
    return false;
}

// Runs at the start of an ImGui frame, which the picker windows need. The count is reset before
// the early return, so it reads 0 when nothing is drawn.
void UiRenderer::Draw(ImDrawList& list) {
    drawnElements = 0;
    UiModule* module = UiModule::Find();
    if (!module || !layer) return;
    const ScreenToGui map = CurrentMapping();
    module->BuildDrawList(drawItems);
    const std::vector<UiDrawItem>& items = drawItems;
    struct Pending {
        Ref<Dropdown> dropdown;
        engine::Rect rect;
        float alpha;
    };
    Pending pendingList{};
    // While a list is open the pickers take no input: the list lies over them.
    bool listOpen = false;
    // A pass of its own, because a picker may come before the expanded dropdown in the drawing
    // order and has to know about it already.
    for (const UiDrawItem& item : items) {
        GameObject* object = item.object.Get();
        auto* dropdown = object ? object->GetComponent<Dropdown>() : nullptr;
        if (dropdown && dropdown->IsActiveAndEnabled() && dropdown->IsExpanded()) listOpen = true;
    }
    for (const UiDrawItem& item : items) {
        GameObject* object = item.object.Get();
        RectTransform* rt = item.rectTransform.Get();
        if (!object || !rt || item.alpha <= 0.0f) continue;
        ++drawnElements;
        ImVec2 clipMin, clipMax;
        if (item.clipped) {
            // The clip rectangle's upper edge, YMax, becomes the smaller y after the flip, so it
            // belongs to the minimum corner. The new clip is intersected with the current one.
            clipMin = map(Vector2(item.clipRect.x, item.clipRect.YMax()));
            clipMax = map(Vector2(item.clipRect.XMax(), item.clipRect.y));
            list.PushClipRect(clipMin, clipMax, true);
        }
        // Popped however the element's drawing ends.
        struct ClipScope {
            ImDrawList* clipped;
            ~ClipScope() {
                if (clipped) clipped->PopClipRect();
            }
        } clipScope{item.clipped ? &list : nullptr};
        const auto& c = item.corners;  // lower left, upper left, upper right, lower right
        const ImVec2 ul = map(c[1]), ur = map(c[2]), lr = map(c[3]), ll = map(c[0]);
        const engine::Rect local = rt->GetRect();
        // Measures the upper edge on screen against its local width, which also holds for a
        // rotated element: 260 pixels for 130 units gives 2. A rectangle without width counts as
        // 1.
        const float pixelsPerUnit =
            local.width > 0 ? (Vector3(c[2]) - Vector3(c[1])).Magnitude() / local.width : 1.0f;
        for (const auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(component.get())) {
                const ImU32 colour = ToImColor(image->Color() * TintFor(*image), item.alpha);
                const unsigned texture = renderer ? renderer->TextureName(image->Sprite()) : 0;
                // Without a texture the image is a plain rectangle in its colour.
                if (!texture) {
                    list.AddQuadFilled(ul, ur, lr, ll, colour);
                    continue;
                }
                ImVec2 a = ul, b = ur, d = lr, e = ll;
                if (image->PreserveAspect() && image->Sprite()->Height() > 0 && item.screenRect.height > 0) {
                    // Fit the picture inside the rectangle, centred.
                    const float want = static_cast<float>(image->Sprite()->Width()) /
                                       static_cast<float>(image->Sprite()->Height());
                    const float have = item.screenRect.width / item.screenRect.height;
                    const ImVec2 centre((ul.x + lr.x) * 0.5f, (ul.y + lr.y) * 0.5f);
                    // Shrinks only the side that is too long. A 200 by 100 picture in a square has
                    // want 2 and have 1, so ky is 0.5 and the picture fills the width and half the
                    // height.
                    const float kx = want < have ? want / have : 1.0f;
                    const float ky = want < have ? 1.0f : have / want;
                    auto fit = [&](ImVec2 p) {
                        return ImVec2(centre.x + (p.x - centre.x) * kx, centre.y + (p.y - centre.y) * ky);
                    };
                    a = fit(ul), b = fit(ur), d = fit(lr), e = fit(ll);
                }
                // The upper corners get v = 1, because textures are uploaded bottom row first.
                list.AddImageQuad(TextureId(texture), a, b, d, e, ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0),
                                  ImVec2(0, 0), colour);
            } else if (auto* raw = dynamic_cast<RawImage*>(component.get())) {
                const ImU32 colour = ToImColor(raw->Color() * TintFor(*raw), item.alpha);
                const unsigned texture = renderer ? renderer->TextureName(raw->Texture()) : 0;
                if (!texture) {
                    list.AddQuadFilled(ul, ur, lr, ll, colour);
                    continue;
                }
                const engine::Rect uv = raw->UvRect();
                // The rectangle selects a part of the texture: x 0.25 with width 0.5 shows its
                // middle half.
                const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
                list.AddImageQuad(TextureId(texture), ul, ur, lr, ll, ImVec2(u0, v1), ImVec2(u1, v1),
                                  ImVec2(u1, v0), ImVec2(u0, v0), colour);
            } else if (auto* text = dynamic_cast<TextGraphic*>(component.get())) {
                DrawText(list, *text, item.screenRect, pixelsPerUnit, item.alpha);
            } else if (auto* picker = dynamic_cast<ColorPicker*>(component.get())) {
                const ImVec2 min =
                    map(Vector2(item.screenRect.x, item.screenRect.y + item.screenRect.height));
                const float w = item.screenRect.width / map.sx;
                const float h = item.screenRect.height / map.sy;
                // The picker is a real ImGui window laid exactly over the element, without
                // background or decoration of its own.
                ImGui::SetNextWindowPos(min);
                ImGui::SetNextWindowSize(ImVec2(w, h));
                ImGui::SetNextWindowBgAlpha(0.0f);
                // The instance id keeps the ImGui state of several pickers apart.
                const std::string id = "##picker" + std::to_string(picker->GetInstanceID());
                ImGui::Begin(id.c_str(), nullptr,
                             ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
                const Color now = picker->Color();
                float rgba[4] = {now.r, now.g, now.b, now.a};
                ImGui::SetNextItemWidth(std::max(10.0f, std::min(w, h) - 16.0f));
                // The window has its own draw list, so the clip pushed on the background list does
                // not reach it.
                if (item.clipped) ImGui::PushClipRect(clipMin, clipMax, true);
                // Stored once so that BeginDisabled and EndDisabled stay paired even if SetColor
                // changes the picker's state in between.
                const bool inert = !picker->IsInteractable() || listOpen;
                if (inert) ImGui::BeginDisabled();
                // True only in frames where the user changed the value, so SetColor is not called
                // for mere drawing.
                if (ImGui::ColorPicker4("##colour", rgba,
                                        ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_NoInputs |
                                            ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_AlphaBar)) {
                    picker->SetColor(Color(rgba[0], rgba[1], rgba[2], rgba[3]));
                }
                if (inert) ImGui::EndDisabled();
                if (item.clipped) ImGui::PopClipRect();
                ImGui::End();
            } else if (auto* dropdown = dynamic_cast<Dropdown*>(component.get())) {
                // Only remembered here, since later items would cover it. If several dropdowns are
                // expanded, the last one wins.
                if (dropdown->IsExpanded()) pendingList = {dropdown, item.screenRect, item.alpha};
            } else if (auto* field = dynamic_cast<InputField*>(component.get())) {
                if (field->IsFocused()) {
                    // A focus frame, and a blinking caret after the text.
                    list.AddQuad(ul, ur, lr, ll, ToImColor(Color(0.2f, 0.45f, 0.95f, 1.0f), item.alpha),
                                 2.0f);
                    // Half a second on, half a second off: at 0.3 s the product is cut to 0 and
                    // the caret shows, at 0.7 s it is 1 and the caret is hidden.
                    if (static_cast<int>(ImGui::GetTime() * 2.0) % 2 == 0) {
                        const float x = lr.x - 6.0f;
                        list.AddLine(ImVec2(x, ur.y + 4), ImVec2(x, lr.y - 4),
                                     ToImColor(Color(0.1f, 0.1f, 0.1f, 1), item.alpha), 2.0f);
                    }
                }
            }
        }
    }
    // The open list lies on top of the whole UI, the pickers' windows included.
    openLists.clear();
    if (Dropdown* open = pendingList.dropdown.Get())
        DrawOpenList(*ImGui::GetForegroundDrawList(), *open, pendingList.rect, pendingList.alpha);
}

// Splits the text into lines first, because the vertical position of the block depends on their
// number, then places and draws each line.
void UiRenderer::DrawText(ImDrawList& list, const TextGraphic& text, const engine::Rect& rect,
                          float pixelsPerUnit, float alpha) {
    ImFont* font = layer->Font();
    const std::string& s = text.GetText();
    if (!font || s.empty()) return;
    const ScreenToGui map = CurrentMapping();
    // From UI units through pixels to window points: font size 22 at 2 pixels per unit and a scale
    // of 2 stays 22. Too small a result is not drawn at all.
    const float size = text.FontSize() * pixelsPerUnit / map.sy;
    if (size <= 0.5f) return;
    // The word wrap call wants a factor relative to the font's own size, while the drawing calls
    // take the size itself.
    const float scale = size / font->FontSize;
    const ImVec2 topLeft = map(Vector2(rect.x, rect.y + rect.height));
    const float width = rect.width / map.sx;
    const float height = rect.height / map.sy;

    // Break into lines: at new lines, and at the rectangle's width when wrapping.
    lineStarts.clear();
    lineEnds.clear();
    const char* p = s.data();
    const char* end = s.data() + s.size();
    // The end itself is allowed as a start, so a text ending in a new line gets a last, empty
    // line.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        if (text.WordWrapping() && width > 0) {
            const char* q = p;
            while (q < lineEnd) {
                const char* wrap = font->CalcWordWrapPositionA(scale, q, lineEnd, width);
                // Moves on even when nothing fits the width, or the loop would never end. Blanks
                // after a break are skipped, so the next line does not begin with them.
                if (wrap <= q) wrap = q + 1;
                lineStarts.push_back(q);
                lineEnds.push_back(wrap);
                q = wrap;
                while (q < lineEnd && (*q == ' ' || *q == '\t')) ++q;
            }
            // An empty line never enters the wrapping loop but must still take up its height.
            if (p == lineEnd) {
                lineStarts.push_back(p);
                lineEnds.push_back(p);
            }
        } else {
            lineStarts.push_back(p);
            lineEnds.push_back(lineEnd);
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }

    const float hx = TextAnchorHorizontal(text.Alignment());
    const float vy = TextAnchorVertical(text.Alignment());
    const float blockHeight = static_cast<float>(lineStarts.size()) * size;
    // The free space is shared out by the anchor's factor: 0 keeps the block at the top, 0.5
    // centres it. A block taller than the rectangle makes the space negative, and at 0.5 it sticks
    // out equally above and below.
    const float top = topLeft.y + (height - blockHeight) * vy;
    const bool bold = text.FontStyle() == FontStyle::Bold || text.FontStyle() == FontStyle::BoldAndItalic;
    const ImU32 colour = ToImColor(text.Color() * TintFor(text), alpha);
    for (std::size_t i = 0; i < lineStarts.size(); ++i) {
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, lineStarts[i], lineEnds[i]);
        const ImVec2 at(topLeft.x + (width - extent.x) * hx, top + static_cast<float>(i) * size);
        list.AddText(font, size, at, colour, lineStarts[i], lineEnds[i]);
        // Bold is made by drawing the line again slightly to the right: 2 points at size 48, and
        // never less than 1.
        if (bold)
            list.AddText(font, size, ImVec2(at.x + std::max(1.0f, size / 24.0f), at.y), colour, lineStarts[i],
                         lineEnds[i]);
    }
}

// Chooses the visible entries and the place of the list, records both for HandleOpenLists, then
// draws. If it returns early nothing is recorded, so the next input stage treats the list as
// closed.
void UiRenderer::DrawOpenList(ImDrawList& list, Dropdown& dropdown, const engine::Rect& ownerRect,
                              float alpha) {
    const auto& options = dropdown.Options();
    if (options.empty()) return;
    const ScreenToGui map = CurrentMapping();
    const float entry = DropdownEntryHeight(ownerRect.height);
    if (entry <= 0) return;
    const float screenHeight = static_cast<float>(Screen::Height());
    const int count = static_cast<int>(options.size());
    // At least one entry shows, even on a screen lower than an entry. With 600 pixels and entries
    // of 50, 12 of 20 options fit.
    const int fits = std::max(1, static_cast<int>(screenHeight / entry));
    const int shown = std::min(count, fits);
    const float total = entry * static_cast<float>(shown);
    // Below the dropdown when there is room, else above it, else as far inside the screen as it goes.
    float bottom = ownerRect.y - total;
    // With a dropdown at y 100, 50 high, and a list of 300, below would start at -200; above ends
    // at 150 + 300 = 450, which fits a screen of 600, so bottom becomes 150.
    if (bottom < 0) {
        if (ownerRect.y + ownerRect.height + total <= screenHeight)
            bottom = ownerRect.y + ownerRect.height;
        else
            bottom = std::clamp(bottom, 0.0f, std::max(0.0f, screenHeight - total));
    }
    const engine::Rect listRect(ownerRect.x, bottom, ownerRect.width, total);
    if (listScroll.dropdown.Get() != &dropdown) listScroll = {&dropdown};
    const int maxFirst = count - shown;
    // A negative first means the list has just opened; it is scrolled to put the current value
    // near the middle. Value 10 with 12 of 20 shown gives 10 - 6 = 4.
    if (listScroll.first < 0) listScroll.first = std::clamp(dropdown.Value() - shown / 2, 0, maxFirst);
    // Repeated every frame, because the options or the screen height may have changed since the
    // position was set.
    listScroll.first = std::clamp(listScroll.first, 0, maxFirst);
    const int first = listScroll.first;
    openLists.push_back({&dropdown, listRect, ownerRect, entry, first});

    ImFont* font = layer->Font();
    const float size = entry * 0.5f / map.sy;
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    list.AddRectFilled(map(Vector2(listRect.x, listRect.y + listRect.height)),
                       map(Vector2(listRect.XMax(), listRect.y)), ToImColor(Color(1, 1, 1, 1), alpha), 4.0f);
    for (int row = 0; row < shown; ++row) {
        const int i = first + row;
        const float rowTop = listRect.y + listRect.height - entry * static_cast<float>(row);
        const ImVec2 a = map(Vector2(listRect.x, rowTop));
        const ImVec2 b = map(Vector2(listRect.XMax(), rowTop - entry));
        // The far edges are excluded, so a pointer on the border between two rows marks only one
        // of them.
        const bool hovered = mouse.x >= a.x && mouse.x < b.x && mouse.y >= a.y && mouse.y < b.y;
        if (i == dropdown.Value() || hovered) {
            const Color mark = hovered ? Color(0.8f, 0.88f, 1.0f, 1) : Color(0.9f, 0.9f, 0.9f, 1);
            list.AddRectFilled(a, b, ToImColor(mark, alpha));
        }
        if (font) {
            // Centres the text vertically in its row: a height of 40 and a size of 20 leave 10
            // above.
            list.AddText(font, size, ImVec2(a.x + size * 0.5f, a.y + (b.y - a.y - size) * 0.5f),
                         ToImColor(Color(0.15f, 0.15f, 0.15f, 1), alpha),
                         options[static_cast<std::size_t>(i)].text.c_str());
        }
    }
    if (shown < count) {
        // A thin bar tells where the shown part lies in the whole list.
        const float barTop = listRect.YMax() - total * static_cast<float>(first) / static_cast<float>(count);
        const float barHeight = total * static_cast<float>(shown) / static_cast<float>(count);
        list.AddRectFilled(map(Vector2(listRect.XMax() - 4, barTop)),
                           map(Vector2(listRect.XMax(), barTop - barHeight)),
                           ToImColor(Color(0.5f, 0.5f, 0.5f, 1), alpha));
    }
}

}  // namespace engine
