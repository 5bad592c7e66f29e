#pragma once
// The physics world of the running engine: a Bullet collision and dynamics world holding one collision object
// per switched-on collider and one rigid body per switched-on Rigidbody.
//
// Colliders are query objects: Bullet's broad phase and narrow phase answer ray casts and sphere overlaps
// against them, filtered by their scene object's current layer, and rigid bodies bump into the colliders of
// objects that have no body. A rigid body carries its own copy of its object's collider shapes.
//
// Transforms are synced lazily: a query first brings every collider whose transform changed
// (Transform::Version) up to date, and skips that walk when no transform changed at all
// (Transform::GlobalVersion). Bodies are stepped on the engine's fixed step and write their placement back to
// their transforms.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Physics;

    // Distance within which an overlap query counts a shape as touching (float rounding); anything farther,
    // however near, is a miss.
    static constexpr float kTouchTolerance = 1e-4f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, made on first use (fails with InvalidOperationException without a runtime).
    static PhysicsWorld& Current();
    // The running engine's world if it was made, else nullptr.
    static PhysicsWorld* CurrentOrNull();

    // Nearest collider on the mask's layers met within maxDistance (infinity allowed). A ray with a zero
    // direction or a distance that is not positive meets nothing.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask);
    // Colliders on the mask's layers that touch or overlap the sphere, ordered by instance id (creation
    // order). Writes up to results.size() of them and returns how many it wrote.
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask layerMask);
    // The same, replacing the content of results (its capacity is reused).
    void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask layerMask);
    // Brings every moved collider up to date now (queries do it themselves).
    void SyncTransforms();

    Vector3 Gravity() const { return gravity; }
    void SetGravity(Vector3 value);

    int ColliderCount() const { return static_cast<int>(colliders.size()); }
    int BodyCount() const { return static_cast<int>(bodies.size()); }
    // The Bullet world itself, for tools and benchmarks that talk to Bullet directly.
    btDiscreteDynamicsWorld& BulletWorld();

    void FixedStep(float fixedDeltaTime) override;
    void Shutdown() override;

    // ---- used by the components ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ColliderChanged(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    // Mass, drag, gravity or the kinematic flag of a body in the world were set.
    void BodyChanged(Rigidbody& rigidbody);
    Vector3 BodyVelocity(const Rigidbody& rigidbody) const;
    void SetBodyVelocity(Rigidbody& rigidbody, Vector3 value);
    Vector3 BodyAngularVelocity(const Rigidbody& rigidbody) const;
    void SetBodyAngularVelocity(Rigidbody& rigidbody, Vector3 value);
    bool BodySleeping(const Rigidbody& rigidbody) const;
    void WakeBody(Rigidbody& rigidbody);

private:
    struct Bullet;
    struct ColliderEntry;
    using ColliderList = std::vector<std::unique_ptr<ColliderEntry>>;
    struct BodyEntry;
    struct PairFilter;
    struct OverlapPolicy;

    int CollectOverlaps(Vector3 center, float radius, LayerMask layerMask);
    void SyncCollider(ColliderEntry& entry, bool inWorld);
    void Insert(ColliderEntry& entry);
    void BodyOwnsColliders(const BodyEntry& body, bool joining);
    void ColliderPairsChanged(ColliderEntry& entry);
    BodyEntry* BodyOn(const GameObject* gameObject) const;
    BodyEntry* BodyFor(const GameObject* gameObject) const;
    void RebuildBody(BodyEntry& body);
    void ConfigureBody(BodyEntry& body);
    void PlaceBody(BodyEntry& body);
    void RemoveAll();

    static inline PhysicsWorld* current = nullptr;

    std::unique_ptr<Bullet> bullet;
    ColliderList colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<ColliderEntry*> found;  // scratch of the overlap query, reused
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t syncedVersion = ~std::uint64_t{0};
    std::size_t insertions = 0;  // into the broad phase since its trees were last rebuilt
    bool collidersDirty = false;
    bool bodiesDirty = false;
};

}  // namespace engine
