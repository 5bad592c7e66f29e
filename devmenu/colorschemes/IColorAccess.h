#pragma once
// Reads and writes the colours (and gradient, where there is one) of one kind of target. Every operation
// ignores a target of another kind or none: setters do nothing, getters give none.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Gradient.h"

namespace ColorSchemeEditor {

class IColorAccess {
public:
    virtual ~IColorAccess() = default;

    virtual bool IsGradientApplicable() const = 0;
    virtual int ColorsCount() const = 0;
    virtual void SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const = 0;
    virtual std::optional<std::vector<engine::Color>> GetColor(engine::Object* target) const = 0;
    virtual std::string GetColorFieldNameByIndex(int index) const = 0;
    virtual void SetGradient(engine::Object* target, const engine::Gradient& gradient) const = 0;
    virtual std::optional<engine::Gradient> GetGradient(engine::Object* target) const = 0;
};

}  // namespace ColorSchemeEditor
