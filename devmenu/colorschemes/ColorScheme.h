#pragma once
// One recolourable target and its presets. Apply writes a preset to the target (or, with a non-zero target
// id, to every active marker with that id); the first Apply captures the target's look so RevertChanges can
// restore it. The capture reads `target` itself, also for marker schemes: when that target is missing or of
// another kind there is nothing to capture, the preset is still applied and revert does nothing.
// The gradient is written before the colours, so a line renderer's start/end colours win over the gradient.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devmenu/colorschemes/ColorSchemePreset.h"
#include "devmenu/colorschemes/IColorAccess.h"
#include "devmenu/colorschemes/SchemeAdapter.h"
#include "devmenu/colorschemes/SchemeType.h"
#include "engine/core/Object.h"

namespace ColorSchemeEditor {

class ColorScheme {
public:
    ColorScheme() = default;
    explicit ColorScheme(std::string name) : schemeName(std::move(name)) {}
    // Set up in code: the target (any kind) with its type, or a marker id.
    ColorScheme(std::string name, ::ColorSchemeEditor::SchemeType type, engine::Object* target,
                int targetId = 0)
        : schemeName(std::move(name)), schemeType(type), target(target), targetId(targetId) {}

    const std::string& SchemeName() const { return schemeName; }
    void SetSchemeName(std::string value) { schemeName = std::move(value); }

    // The stored type; a scheme without one over a material becomes a material scheme.
    ::ColorSchemeEditor::SchemeType SchemeType() const;
    // The built-in access of the type, else the adapter (may be none).
    const IColorAccess* ColorAccess() const;
    bool IsNeedDrawSchemeAdapter() const;
    bool IsNeedDrawGradient() const;

    engine::Object* Target() const { return target.Get(); }
    void SetTarget(engine::Object* value) { target = value; }
    int TargetId() const { return targetId; }
    void SetTargetId(int value) { targetId = value; }
    const std::shared_ptr<::ColorSchemeEditor::SchemeAdapter>& SchemeAdapter() const { return schemeAdapter; }
    void SetSchemeAdapter(std::shared_ptr<::ColorSchemeEditor::SchemeAdapter> value) {
        schemeAdapter = std::move(value);
    }

    const std::vector<ColorSchemePreset>& Presets() const { return colorSchemes; }
    // The presets for editing in place (the menu's colour edits) and for setting up in code.
    std::vector<ColorSchemePreset>& EditablePresets() { return colorSchemes; }
    const std::optional<ColorSchemePreset>& OriginalPreset() const { return originalPreset; }

    void Apply(const ColorSchemePreset& preset);
    void RevertChanges();

private:
    static const std::map<::ColorSchemeEditor::SchemeType, std::unique_ptr<IColorAccess>>&
    ColorAccessByType();

    std::string schemeName;
    mutable ::ColorSchemeEditor::SchemeType schemeType = ::ColorSchemeEditor::SchemeType::None;
    engine::Ref<engine::Object> target;
    int targetId = 0;
    std::shared_ptr<::ColorSchemeEditor::SchemeAdapter> schemeAdapter;
    std::vector<ColorSchemePreset> colorSchemes;
    std::optional<ColorSchemePreset> originalPreset;
};

}  // namespace ColorSchemeEditor
