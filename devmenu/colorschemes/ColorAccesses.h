#pragma once
// The built-in accesses: a user-interface image, a 3D text mesh and a styled text (one colour each), and a
// line renderer (start and end colour, and its colour gradient). Setting from an empty colour list gives the
// one-colour targets transparent black; a line renderer is then left alone.

#include "devmenu/colorschemes/IColorAccess.h"

namespace ColorSchemeEditor {

// The shared shape of the one-colour accesses: no gradient, one property called "Color".
class SingleColorAccess : public IColorAccess {
public:
    static constexpr const char* kColorName = "Color";

    bool IsGradientApplicable() const override { return false; }
    int ColorsCount() const override { return 1; }
    std::string GetColorFieldNameByIndex(int) const override { return kColorName; }
    void SetGradient(engine::Object*, const engine::Gradient&) const override {}
    std::optional<engine::Gradient> GetGradient(engine::Object*) const override { return std::nullopt; }
};

class UiImageColorAccess final : public SingleColorAccess {
public:
    void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const override;
};

class TextMeshColorAccess final : public SingleColorAccess {
public:
    void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const override;
};

class StyledTextColorAccess final : public SingleColorAccess {
public:
    void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const override;
};

class LineRendererColorAccess final : public IColorAccess {
public:
    static constexpr const char* kStartColorName = "StartColor";
    static constexpr const char* kEndColorName = "EndColor";

    bool IsGradientApplicable() const override { return true; }
    int ColorsCount() const override { return 2; }
    void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const override;
    std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const override;
    std::string GetColorFieldNameByIndex(int index) const override {
        return index == 0 ? kStartColorName : kEndColorName;
    }
    void SetGradient(engine::Object* target, const engine::Gradient& gradient) const override;
    std::optional<engine::Gradient> GetGradient(engine::Object* target) const override;
};

}  // namespace ColorSchemeEditor
