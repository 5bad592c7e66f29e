#pragma once
// The adapter of material schemes: colour i is the material's colour property named shaderProperties[i].
// Colours beyond the named properties, and properties beyond the given colours, are left alone.

#include <string>
#include <utility>
#include <vector>

#include "devmenu/colorschemes/SchemeAdapter.h"

namespace ColorSchemeEditor {

class MaterialSchemeAdapter final : public SchemeAdapter {
public:
    MaterialSchemeAdapter() = default;
    explicit MaterialSchemeAdapter(std::vector<std::string> properties)
        : shaderProperties(std::move(properties)) {}

    const std::vector<std::string>& ShaderProperties() const { return shaderProperties; }

    int ColorsCount() const override { return static_cast<int>(shaderProperties.size()); }
    void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const override;
    std::string GetColorFieldNameByIndex(int index) const override;

    template <class V>
    void VisitFields(V& v) {
        v("shaderProperties", shaderProperties);
    }

private:
    std::vector<std::string> shaderProperties;
};

}  // namespace ColorSchemeEditor
