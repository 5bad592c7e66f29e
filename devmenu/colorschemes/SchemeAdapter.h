#pragma once
// An access kept as a data asset, for targets without a built-in access (materials). The base reads and
// writes nothing: one colour called "Color", no gradient.

#include "devmenu/colorschemes/IColorAccess.h"
#include "engine/resources/ScriptableObject.h"

namespace ColorSchemeEditor {

class SchemeAdapter : public engine::ScriptableObject, public IColorAccess {
public:
    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    void SetColor(engine::Object*, const std::vector<engine::Color>&) const override {}
    std::optional<std::vector<engine::Color>> GetColor(engine::Object*) const override {
        return std::nullopt;
    }
    std::string GetColorFieldNameByIndex(int) const override { return "Color"; }
    void SetGradient(engine::Object*, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(engine::Object*) const override { return std::nullopt; }
};

}  // namespace ColorSchemeEditor
