/*
 * Carries the filter's mesh bounds into world space through the object's matrix, or uses the base
 * renderer's bounds without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return Renderer::GetBounds();
    return Bounds::Transformed(filter->SharedMesh()->GetBounds(), GetTransform()->LocalToWorldMatrix());
}

}  // namespace engine
