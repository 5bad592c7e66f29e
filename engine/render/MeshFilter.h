#pragma once
// Holds the mesh that a mesh renderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
    MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value) {
        sharedMesh = std::move(value);
        ownMesh = false;
    }
    // This filter's own mesh: the shared mesh is copied on the first call (nullptr stays nullptr).
    const std::shared_ptr<Mesh>& GetMesh() {
        if (!ownMesh && sharedMesh) sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        ownMesh = static_cast<bool>(sharedMesh);
        return sharedMesh;
    }
    // Assigning a mesh (or none) replaces what is drawn.
    void SetMesh(std::shared_ptr<Mesh> value) {
        sharedMesh = std::move(value);
        ownMesh = true;
    }

private:
    std::shared_ptr<Mesh> sharedMesh;
    bool ownMesh = false;
};

}  // namespace engine
