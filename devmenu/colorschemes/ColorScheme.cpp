/*
 * Applies a preset's look to a scheme's target or markers and can put the first captured look
 * back. SchemeType settles the kind of target, ColorAccess turns that into a built-in access or
 * the adapter, and Apply does all reading and writing through it. Reverting is another Apply, with
 * the capture as its preset.
 */
#include "devmenu/colorschemes/ColorScheme.h"

#include "devmenu/colorschemes/ColorAccesses.h"
#include "devmenu/colorschemes/ColorSchemeTargetMarker.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace ColorSchemeEditor {

const std::map<SchemeType, std::unique_ptr<IColorAccess>>& ColorScheme::ColorAccessByType() {
    static const auto accesses = [] {
        // Inside the class the bare name SchemeType finds the member function, so the enum needs
        // its full name as a template argument.
        std::map<::ColorSchemeEditor::SchemeType, std::unique_ptr<IColorAccess>> map;
        map.emplace(SchemeType::UiImage, std::make_unique<UiImageColorAccess>());
        map.emplace(SchemeType::TextMesh, std::make_unique<TextMeshColorAccess>());
        map.emplace(SchemeType::StyledText, std::make_unique<StyledTextColorAccess>());
        map.emplace(SchemeType::LineRenderer, std::make_unique<LineRendererColorAccess>());
        return map;
    }();
    return accesses;
}

SchemeType ColorScheme::SchemeType() const {
    if (schemeType != SchemeType::None) return schemeType;
    // The result is stored, so once a scheme counts as a material scheme it stays one even if the
    // target changes.
    if (dynamic_cast<engine::Material*>(target.Get())) schemeType = SchemeType::Material;
    return schemeType;
}

const IColorAccess* ColorScheme::ColorAccess() const {
    const auto& map = ColorAccessByType();
    // Material and None have no map entry and fall through to the adapter, which may be null.
    if (auto it = map.find(SchemeType()); it != map.end()) return it->second.get();
    return schemeAdapter.get();
}

bool ColorScheme::IsNeedDrawSchemeAdapter() const {
    const ::ColorSchemeEditor::SchemeType type = SchemeType();
    return type != SchemeType::None && !ColorAccessByType().contains(type);
}

bool ColorScheme::IsNeedDrawGradient() const {
    const IColorAccess* access = ColorAccess();
    return access && access->IsGradientApplicable();
}

void ColorScheme::Apply(const ColorSchemePreset& preset) {
    const IColorAccess* access = ColorAccess();
    if (!access) return;
    // Captured before anything is written and only once, so applying A and then B still reverts to
    // the look before A. If the colours can't be read, the next Apply tries again.
    if (!originalPreset) {
        if (auto colors = access->GetColor(target.Get())) {
            ColorSchemePreset captured(colors->size());
            captured.Colors = std::move(*colors);
            // An access without a gradient leaves the default one here, and its SetGradient
            // ignores that on revert.
            if (auto gradient = access->GetGradient(target.Get())) captured.Gradient = *gradient;
            originalPreset = std::move(captured);
        }
    }
    // Copied first: reverting applies the capture itself, and the targets below must not alias it.
    const ColorSchemePreset look = preset;
    auto write = [&](engine::Object* object) {
        access->SetGradient(object, look.Gradient);
        access->SetColor(object, look.Colors);
    };
    if (targetId == 0) {
        write(target.Get());
        return;
    }
    // With a non-zero id only markers are written, not the scheme's own target.
    for (ColorSchemeTargetMarker* marker : engine::FindObjectsOfType<ColorSchemeTargetMarker>()) {
        if (marker->Enabled() && marker->GetGameObject()->ActiveInHierarchy() && marker->Id() == targetId)
            write(marker->Target());
    }
}

void ColorScheme::RevertChanges() {
    if (originalPreset) Apply(*originalPreset);
}

}  // namespace ColorSchemeEditor
