// Ray casts and sphere overlaps of the physics world, answered by Bullet's broad phase and narrow phase.

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldEntries.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Collects whether the narrow phase found the two shapes touching. Bullet also reports near misses, with a
// positive distance; those do not count.
class TouchResult final : public btManifoldResult {
public:
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    // Keeps only the verdict: the base method is not called, so no contact point is stored in a
    // manifold.
    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld,
                         btScalar depth) override {
        (void)normalOnBInWorld;
        (void)pointInWorld;
        // Despite its name, depth is a signed distance, negative when the shapes overlap. One
        // point within the tolerance settles it, and later points cannot clear the flag.
        if (depth <= PhysicsWorld::kTouchTolerance) touching = true;
    }
    bool touching = false;
};

}  // namespace

// Runs the narrow phase between the query sphere and each collider whose box the broad phase finds.
struct PhysicsWorld::OverlapPolicy final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;

    OverlapPolicy(Bullet& bullet, const btCollisionObjectWrapper& query, LayerMask mask,
                  std::vector<ColliderEntry*>& found)
        : bullet(bullet), query(query), mask(mask), found(found) {}

    void Process(const btDbvtNode* leaf) {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Filtering comes first, so an object the mask rejects costs no narrow-phase work.
        if (!ColliderEntry::Accepts(object, mask)) return;
        const btCollisionObjectWrapper other(nullptr, object->getCollisionShape(), object,
                                             object->getWorldTransform(), -1, -1);
        btCollisionAlgorithm* algorithm =
            bullet.dispatcher.findAlgorithm(&query, &other, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algorithm) return;
        TouchResult result(&query, &other);
        algorithm->processCollision(&query, &other, bullet.world.getDispatchInfo(), &result);
        // The dispatcher hands out algorithms built in its own memory, so delete would be wrong
        // here. The destructor is called explicitly, and then the block goes back to the
        // dispatcher.
        algorithm->~btCollisionAlgorithm();
        bullet.dispatcher.freeCollisionAlgorithm(algorithm);
        if (result.touching) found.push_back(ColliderEntry::Of(object, *bullet.filter.colliders));
    }

    Bullet& bullet;
    const btCollisionObjectWrapper& query;
    LayerMask mask;
    // Refers to the world's own list, so hits from both broad-phase trees gather in one place and
    // its capacity is reused.
    std::vector<ColliderEntry*>& found;
};

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    // Moved transforms must reach Bullet before its boxes are read or the ray is tested, or the
    // answer would be for old placements.
    SyncTransforms();
    const Vector3 direction = ray.direction.Normalized();
    // The negated comparison refuses NaN along with zero and negative distances. A zero direction
    // gives no line to follow.
    if (colliders.empty() || !(maxDistance > 0) || direction == Vector3::Zero()) return false;

    // An endless ray only has to reach past the farthest corner of the world.
    const btVector3 from = ToBt(ray.origin);
    btVector3 lo, hi;
    bullet->broadphase.getBroadphaseAabb(lo, hi);
    // On each axis the farther of the two box sides counts: from x = 2 in a world spanning -10 to
    // 5, the reach is max(12, 3) = 12. The length of the three reaches is the distance to the
    // farthest corner, and the added 1 ends the ray beyond it. An infinite maxDistance thus
    // becomes a finite segment.
    const btVector3 reach = (from - lo).absolute();
    const btVector3 reachHi = (from - hi).absolute();
    const float farthest = btVector3(std::max(reach.x(), reachHi.x()), std::max(reach.y(), reachHi.y()),
                                     std::max(reach.z(), reachHi.z()))
                               .length() +
                           1.0f;
    const float length = std::min(maxDistance, farthest);
    const btVector3 to = from + ToBt(direction) * length;

    struct Callback final : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, LayerMask mask)
            : ClosestRayResultCallback(from, to), mask(mask) {
            // Triangle meshes are one-sided, as in the rest of the engine.
            m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        }
        // Replaces Bullet's group and mask test with the filter that the sphere overlaps use too.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ColliderEntry::Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        LayerMask mask;
    } callback(from, to, layerMask);
    if (workLog) workLog->rayTests.push_back({FromBt(from), FromBt(to), layerMask.Value()});
    bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;

    // The fraction is relative to the segment actually cast, so it is multiplied by length and not
    // by maxDistance, which may be infinite. A fraction of 0.25 on a length of 40 gives 10.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = FromBt(callback.m_hitNormalWorld).Normalized();
    hit.collider = ColliderEntry::Of(callback.m_collisionObject, colliders)->collider;
    return true;
}

// Fills found with the entries that touch the sphere and returns their number. Both OverlapSphere
// overloads read found right afterwards; the next query overwrites it.
int PhysicsWorld::CollectOverlaps(Vector3 center, float radius, LayerMask layerMask) {
    SyncTransforms();
    // Cleared ahead of the checks, because the vector overload walks found without looking at the
    // returned count and would otherwise repeat the previous query's results.
    found.clear();
    // Radius 0 is allowed and tests a single point; NaN fails the comparison and infinity the
    // second test.
    if (colliders.empty() || !(radius >= 0) || !std::isfinite(radius)) return 0;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) return 0;

    if (workLog) workLog->contactTests.push_back({center, radius, layerMask.Value()});
    bullet->querySphere.setUnscaledRadius(radius);
    bullet->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    const btCollisionObjectWrapper query(nullptr, &bullet->querySphere, &bullet->queryObject,
                                         bullet->queryObject.getWorldTransform(), -1, -1);
    OverlapPolicy policy(*bullet, query, layerMask, found);
    // This volume is a box, so it only yields candidates. For radius 1 at the origin, a tiny shape
    // at (0.9, 0.9, 0.9) lies in the box but about 1.56 away, and the narrow phase drops it.
    const btDbvtVolume volume = btDbvtVolume::FromCR(ToBt(center), radius);
    // Both trees of the broad phase (moved and resting proxies), with a stack kept between queries.
    for (btDbvt& tree : bullet->broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, volume, bullet->stack, policy);

    // The trees yield entries in an order that depends on their layout. Sorting makes the result
    // repeatable and decides which entries a short span keeps.
    std::sort(found.begin(), found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->order < b->order; });
    return static_cast<int>(found.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                                LayerMask layerMask) {
    // With 6 entries found and a span of 4, the 4 with the lowest order are written and 4 is
    // returned.
    const int count = std::min(CollectOverlaps(center, radius, layerMask), static_cast<int>(results.size()));
    for (int i = 0; i < count; ++i)
        results[static_cast<std::size_t>(i)] = found[static_cast<std::size_t>(i)]->collider;
    return count;
}

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                 LayerMask layerMask) {
    results.clear();
    CollectOverlaps(center, radius, layerMask);
    for (const ColliderEntry* entry : found) results.push_back(entry->collider);
}

}  // namespace engine
