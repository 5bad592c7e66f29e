/*
 * Forwards static calls to PhysicsWorld::Current() and keeps no state of its own. The overloads
 * differ only in how a ray is given and how results are handed back.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
    return PhysicsWorld::Current().Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

// The world's ray cast needs somewhere to write, so a local hit takes the details and is dropped.
bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, LayerMask layerMask) {
    std::vector<Collider*> results;
    PhysicsWorld::Current().OverlapSphere(position, radius, results, layerMask);
    return results;
}

// A return value equal to results.size() can mean that more colliders were found than fitted,
// because the world cuts the list to the span and does not report the rest.
int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   LayerMask layerMask) {
    return PhysicsWorld::Current().OverlapSphere(position, radius, results, layerMask);
}

void Physics::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& results,
                            LayerMask layerMask) {
    PhysicsWorld::Current().OverlapSphere(position, radius, results, layerMask);
}

Vector3 Physics::Gravity() {
    return PhysicsWorld::Current().Gravity();
}

void Physics::SetGravity(Vector3 value) {
    PhysicsWorld::Current().SetGravity(value);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

}  // namespace engine
