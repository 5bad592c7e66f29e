#include "content/patients/PatientMeshes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/Primitives.h"

namespace Molaris::Content {

namespace {

// Moves every vertex of `mesh` through `f` and rebuilds normals and bounds.
template <class F>
std::shared_ptr<engine::Mesh> Reshaped(std::shared_ptr<engine::Mesh> mesh, F&& f) {
    std::vector<engine::Vector3> vertices = mesh->Vertices();
    for (auto& v : vertices) v = f(v);
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A hair piece: an ellipsoid bent round the face, so it hugs the head's front.
std::shared_ptr<engine::Mesh> BentPiece(const char* name, engine::Vector3 radii, engine::Vector3 centre,
                                        float bend) {
    auto mesh = Reshaped(engine::Primitives::Sphere(0.5f, 24, 14), [&](engine::Vector3 v) {
        const float x = v.x * 2.0f * radii.x;
        const float y = v.y * 2.0f * radii.y;
        const float z = v.z * 2.0f * radii.z;
        // The further from the middle, the further back.
        return engine::Vector3(centre.x + x, centre.y + y, centre.z + z - bend * x * x);
    });
    mesh->SetName(name);
    return mesh;
}

}  // namespace

engine::Vector3 HeadSpaceSkullCentre() { return {0.0f, 2.5f, 0.5f}; }

std::shared_ptr<engine::Mesh> Ellipsoid(engine::Vector3 radii, engine::Vector3 centre, int segments, int rings) {
    return Reshaped(engine::Primitives::Sphere(0.5f, segments, rings), [&](engine::Vector3 v) {
        return engine::Vector3(centre.x + v.x * 2.0f * radii.x, centre.y + v.y * 2.0f * radii.y,
                               centre.z + v.z * 2.0f * radii.z);
    });
}

std::shared_ptr<engine::Mesh> CapsuleAt(float radius, float height, engine::Vector3 centre) {
    return Reshaped(engine::Primitives::Capsule(radius, height, 16, 6),
                    [&](engine::Vector3 v) { return v + centre; });
}

std::shared_ptr<engine::Mesh> MoustacheMesh() {
    return BentPiece("Moustache", {3.2f, 0.75f, 0.9f}, {0.0f, 3.35f, 9.2f}, 0.12f);
}

std::shared_ptr<engine::Mesh> ThinMoustacheMesh() {
    return BentPiece("ThinMoustache", {2.6f, 0.35f, 0.6f}, {0.0f, 3.2f, 9.3f}, 0.12f);
}

std::shared_ptr<engine::Mesh> BeardMesh() {
    return BentPiece("Beard", {6.2f, 3.6f, 2.6f}, {0.0f, -6.6f, 6.2f}, 0.06f);
}

std::shared_ptr<engine::Mesh> GoateeMesh() {
    return BentPiece("Goatee", {2.2f, 2.4f, 1.4f}, {0.0f, -5.6f, 8.0f}, 0.1f);
}

}  // namespace Molaris::Content
