#pragma once
// Draws a mesh deformed by bones. The model keeps the mesh, the bones and the root bone; a back end skins it.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value) { sharedMesh = std::move(value); }

    const std::vector<Ref<Transform>>& Bones() const { return bones; }
    void SetBones(std::vector<Ref<Transform>> value) { bones = std::move(value); }
    Transform* RootBone() const { return rootBone.Get(); }
    void SetRootBone(Transform* value) { rootBone = value; }

    // The mesh's bounds placed at the root bone (or the object) in world space.
    Bounds GetBounds() const override;

private:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
};

}  // namespace engine
