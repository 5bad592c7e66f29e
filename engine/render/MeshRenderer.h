#pragma once
// Draws the mesh of the MeshFilter on the same object, sub-mesh i with material i.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The mesh filter's mesh bounds in world space (a point at the object when there is none).
    Bounds GetBounds() const override;
};

}  // namespace engine
