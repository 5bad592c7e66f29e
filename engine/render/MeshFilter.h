#pragma once
// Holds the mesh that a mesh renderer on the same object draws.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}
    // A copy shares the original's current mesh and makes its own copy again on first access.
    MeshFilter(const MeshFilter& other) = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value) {
        sharedMesh = std::move(value);
        run->ownMesh = false;
    }
    // This filter's own mesh: the shared mesh is copied on the first call (nullptr stays nullptr).
    const std::shared_ptr<Mesh>& GetMesh() {
        if (!run->ownMesh && sharedMesh) sharedMesh = std::make_shared<Mesh>(*sharedMesh);
        run->ownMesh = static_cast<bool>(sharedMesh);
        return sharedMesh;
    }
    // Assigning a mesh (or none) replaces what is drawn.
    void SetMesh(std::shared_ptr<Mesh> value) {
        sharedMesh = std::move(value);
        run->ownMesh = true;
    }

private:
    std::shared_ptr<Mesh> sharedMesh;
    struct RunState {
        bool ownMesh = false;  // sharedMesh already is this filter's own copy
    };
    ResetOnCopy<RunState> run;
};

}  // namespace engine
