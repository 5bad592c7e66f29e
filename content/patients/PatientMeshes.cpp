/*
 * Builds the ellipsoids and capsules of the figures by taking a stock primitive and moving its
 * vertices into place. Both builders form a key from their arguments and hand the cache a function
 * that makes the mesh, so reshaping is done inside that function.
 */
#include "content/patients/PatientMeshes.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/meshes/MeshCache.h"
#include "engine/render/Primitives.h"

namespace Molaris::Content {

namespace {

// Moves every vertex of `mesh` through `f` and rebuilds normals and bounds.
template <class F>
std::shared_ptr<engine::Mesh> Reshaped(std::shared_ptr<engine::Mesh> mesh, F&& f) {
    // Changes the mesh passed in and returns that same one, so give it a newly made mesh, not one
    // already in use elsewhere.
    std::vector<engine::Vector3> vertices = mesh->Vertices();
    for (auto& v : vertices) v = f(v);
    mesh->SetVertices(std::move(vertices));
    // Must follow SetVertices: an uneven stretch tilts the surface, so the sphere's old normals
    // would light it wrongly.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> Ellipsoid(engine::Vector3 radii, engine::Vector3 centre, int segments,
                                        int rings) {
    const std::string key = MeshKey("ellipsoid", {radii.x, radii.y, radii.z, centre.x, centre.y, centre.z,
                                                  static_cast<float>(segments), static_cast<float>(rings)});
    return CachedMesh(key, [&] {
        return Reshaped(engine::Primitives::Sphere(0.5f, segments, rings), [&](engine::Vector3 v) {
            // The source sphere has radius 0.5, so doubling makes it a unit sphere first: with
            // radii.x 3 and centre.x 1, a vertex at x 0.5 lands at 1 + 0.5 * 2 * 3 = 4.
            return engine::Vector3(centre.x + v.x * 2.0f * radii.x, centre.y + v.y * 2.0f * radii.y,
                                   centre.z + v.z * 2.0f * radii.z);
        });
    });
}

std::shared_ptr<engine::Mesh> CapsuleAt(float radius, float height, engine::Vector3 centre) {
    const std::string key = MeshKey("capsule", {radius, height, centre.x, centre.y, centre.z});
    return CachedMesh(key, [&] {
        return Reshaped(engine::Primitives::Capsule(radius, height, 16, 6),
                        [&](engine::Vector3 v) { return v + centre; });
    });
}

}  // namespace Molaris::Content
