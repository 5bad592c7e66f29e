#pragma once
// The static front end of the physics world: ray casts and overlap queries against the colliders of the
// running scenes, and the world's gravity. Queries see only switched-on colliders (object active, collider
// enabled) on the mask's layers, at their transforms' current placement.

#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};
    static constexpr LayerMask kAllLayers = LayerMask::All();

    // The nearest collider the ray meets within maxDistance; hit is written only on a hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = kDefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = kDefaultRaycastLayers);

    // Every collider that touches or overlaps the sphere, in creation order. Shapes that only come near it do
    // not count.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                                LayerMask layerMask = kAllLayers);
    // The same into a caller's buffer, without allocating: writes up to results.size() colliders and returns
    // how many it wrote.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     LayerMask layerMask = kAllLayers);
    // The same, replacing the content of results and reusing its capacity.
    static void OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                              LayerMask layerMask = kAllLayers);

    static Vector3 Gravity();
    static void SetGravity(Vector3 value);
    // Brings the world up to date with moved transforms now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace engine
