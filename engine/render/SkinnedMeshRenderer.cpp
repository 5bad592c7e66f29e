/*
 * Places the mesh's own box by the root bone or object transform; bone poses don't affect it, and
 * without a mesh the base class's box is used.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!sharedMesh) return Renderer::GetBounds();
    const Transform* anchor = rootBone ? rootBone.Get() : GetTransform();
    return Bounds::Transformed(sharedMesh->GetBounds(), anchor->LocalToWorldMatrix());
}

}  // namespace engine
