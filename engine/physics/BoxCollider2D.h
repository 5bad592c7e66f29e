#pragma once
// A 2D box collider as data only: its size and offset in the object's local plane, for layouts that size a
// flat touch area. It takes no part in the physics world.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class BoxCollider2D final : public Behaviour {
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value) { offset = value; }

private:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
};

}  // namespace engine
