/*
 * Turns calls on an untyped target into colour reads and writes on one concrete component type.
 * Each method first narrows the target through As, so a null, destroyed or differently typed
 * object ends as a no-op or an empty optional. The classes hold no state, which lets one instance
 * serve many targets.
 */
#include "devmenu/colorschemes/ColorAccesses.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledText.h"

namespace ColorSchemeEditor {

namespace {

// Colours after the first are ignored: a list of red and blue gives red.
engine::Color FirstOrClear(const std::vector<engine::Color>& colors) {
    return colors.empty() ? engine::Color(0, 0, 0, 0) : colors.front();
}

template <class T>
T* As(engine::Object* target) {
    // dynamic_cast gives null for a null pointer as well as for another type, so callers need no
    // check of their own.
    auto* typed = dynamic_cast<T*>(target);
    return typed && typed->IsAlive() ? typed : nullptr;
}

}  // namespace

void UiImageColorAccess::SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const {
    if (auto* image = As<engine::Image>(target)) image->SetColor(FirstOrClear(colors));
}

std::optional<std::vector<engine::Color>> UiImageColorAccess::GetColor(engine::Object* target) const {
    if (auto* image = As<engine::Image>(target)) return std::vector<engine::Color>{image->Color()};
    return std::nullopt;
}

void TextMeshColorAccess::SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const {
    if (auto* text = As<engine::TextMesh>(target)) text->SetColor(FirstOrClear(colors));
}

std::optional<std::vector<engine::Color>> TextMeshColorAccess::GetColor(engine::Object* target) const {
    if (auto* text = As<engine::TextMesh>(target)) return std::vector<engine::Color>{text->GetColor()};
    return std::nullopt;
}

void StyledTextColorAccess::SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const {
    if (auto* text = As<engine::StyledText>(target)) text->SetColor(FirstOrClear(colors));
}

std::optional<std::vector<engine::Color>> StyledTextColorAccess::GetColor(engine::Object* target) const {
    if (auto* text = As<engine::StyledText>(target)) return std::vector<engine::Color>{text->Color()};
    return std::nullopt;
}

void LineRendererColorAccess::SetColor(engine::Object* target,
                                       const std::vector<engine::Color>& colors) const {
    auto* line = As<engine::LineRenderer>(target);
    // Unlike the one-colour setters, an empty list must not reach colors[0] here.
    if (!line || colors.empty()) return;
    line->SetStartColor(colors[0]);
    // With a single colour only the start changes and the end keeps its value.
    if (colors.size() >= 2) line->SetEndColor(colors[1]);
}

std::optional<std::vector<engine::Color>> LineRendererColorAccess::GetColor(engine::Object* target) const {
    // Start comes before end, the order SetColor expects, so a list read here can be written back
    // unchanged.
    if (auto* line = As<engine::LineRenderer>(target))
        return std::vector<engine::Color>{line->StartColor(), line->EndColor()};
    return std::nullopt;
}

// Kept apart from SetColor, so a caller that writes both decides by order which one wins.
void LineRendererColorAccess::SetGradient(engine::Object* target, const engine::Gradient& gradient) const {
    if (auto* line = As<engine::LineRenderer>(target)) line->SetColorGradient(gradient);
}

std::optional<engine::Gradient> LineRendererColorAccess::GetGradient(engine::Object* target) const {
    if (auto* line = As<engine::LineRenderer>(target)) return line->ColorGradient();
    return std::nullopt;
}

}  // namespace ColorSchemeEditor
