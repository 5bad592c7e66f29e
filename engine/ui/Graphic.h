#pragma once
// The base of everything a canvas draws (images, raw images, text labels, styled text): a colour and whether
// the element takes part in pointer hit tests. A disabled graphic is neither drawn nor hit. The element's
// rectangle is its RectTransform's.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Graphic() = default;
    explicit Graphic(engine::Color color) : color(color) {}
    Graphic(const Graphic& other) = default;

    engine::Color Color() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    // Whether pointer hit tests can land on this element.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Whether a screen point hits this element (on, a raycast target, inside its rectangle).
    virtual bool Raycast(Vector2 screenPoint) const;

private:
    engine::Color color = engine::Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
