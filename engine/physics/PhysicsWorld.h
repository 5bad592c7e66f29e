#pragma once
// The physics world of the running engine: a Bullet collision and dynamics world holding one collision object
// per switched-on collider and one rigid body per switched-on Rigidbody.
//
// Colliders are query objects: Bullet's broad phase and narrow phase answer ray casts and sphere overlaps
// against them, filtered by their scene object's current layer, and rigid bodies bump into the colliders of
// objects that have no body. A rigid body carries its own copy of its object's collider shapes.
//
// Transforms are synced lazily: the world watches the transform of every collider in it, and a query first
// brings the colliders of the transforms that moved since (Transform::Moved) up to date, so its cost follows
// what moved, not how many colliders there are. Bodies are stepped on the engine's fixed step and write their
// placement back to their transforms.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Connection.h"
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

    // Bodies expected to join later (unsimulated rigid bodies waiting in a scene), counted up and down by the
    // bodies themselves. The world keeps that many Bullet bodies ready in a pool, and room for them in its
    // lists, so a body joining takes a pooled one and allocates nothing; a leaving body's Bullet body goes
    // back to the pool. With more bodies joining than expected the pool is simply empty and bodies are made.
    void ExpectBodies(std::ptrdiff_t delta);
    int ExpectedBodies() const { return static_cast<int>(expectedBodies); }
    int PooledBodies() const { return static_cast<int>(spareBodies.size()); }
    // Gives a pooled Bullet body that has no shapes yet the shapes of the body's colliders, so that the body
    // joining later finds its shapes ready (an unsimulated body calls it when it first wakes in a scene).
    void PrewarmBody(const Rigidbody& rigidbody);
    // Runs the pooled bodies that have shapes once through a scratch Bullet world, so that the memory Bullet
    // takes when they join is waiting on its allocator's lists, and gives the world's lists room for them
    // (the world does it on every scene load). When an earlier run covered the same or more bodies of each
    // kind, the lists are only topped up to what that run needed, and it returns false.
    bool WarmBulletMemory();
    // The Bullet world itself, for tools and benchmarks that talk to Bullet directly.
    btDiscreteDynamicsWorld& BulletWorld();

    // The Bullet work the world asks for, written down for benchmarks that compare a frame with Bullet
    // alone: each ray test and contact test as issued (world space, layer mask), and the time spent in the
    // dynamics step. The caller owns the log, clears it and keeps its lists' capacity.
    struct BulletWork {
        struct RayTest {
            Vector3 from, to;
            std::uint32_t mask = 0;
        };
        struct ContactTest {
            Vector3 centre;
            float radius = 0;
            std::uint32_t mask = 0;
        };
        std::vector<RayTest> rayTests;
        std::vector<ContactTest> contactTests;
        double stepSeconds = 0;
    };
    // Starts (or with nullptr stops) writing the world's Bullet work into `log`.
    void RecordBulletWork(BulletWork* log) { workLog = log; }

    void FixedStep(float fixedDeltaTime) override;
    void Shutdown() override;

    // Colliders switched off when their scene loaded (on inactive objects: a problem shown later, a result
    // that appears) get their query object and shape made at the load and kept ready, so switching them on
    // in play only puts them into the broad phase.
    int ParkedColliders() const { return static_cast<int>(parked.size()); }
    // Makes the entries of the scene's switched-off colliders, gives the pooled bodies the shapes of the
    // scene's waiting bodies and warms Bullet's memory for them (the world does it itself on every scene
    // load).
    void ParkSwitchedOff(Scene& scene);

    // ---- used by the components ----
    void Add(Collider& collider);
    // With keepReady the collider's entry is parked for its return instead of dropped.
    void Remove(Collider& collider, bool keepReady = false);
    void Unpark(Collider& collider);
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
    struct Rehearsal;

    int CollectOverlaps(Vector3 center, float radius, LayerMask layerMask);
    static std::unique_ptr<ColliderEntry> NewEntry(Collider& collider, GameObject& gameObject);
    void SyncCollider(ColliderEntry& entry, bool inWorld);
    void Park(Collider& collider);
    void ParkTree(GameObject& object);
    void ShapePoolFor(Scene& scene);
    void Insert(ColliderEntry& entry);
    void BodyOwnsColliders(const BodyEntry& body, bool joining);
    void ColliderPairsChanged(ColliderEntry& entry);
    BodyEntry* BodyOn(const GameObject* gameObject) const;
    BodyEntry* BodyFor(const GameObject* gameObject) const;
    void RebuildBody(BodyEntry& body);
    std::unique_ptr<BodyEntry> TakeBodyEntry(const GameObject& gameObject, float mass);
    void KeepRoomForBodies();
    void ConfigureBody(BodyEntry& body);
    void PlaceBody(BodyEntry& body);
    void RemoveAll();

    static inline PhysicsWorld* current = nullptr;

    std::unique_ptr<Bullet> bullet;
    ColliderList colliders;
    ColliderList parked;  // ready entries of switched-off colliders, out of the world
    ScopedConnection sceneLoaded;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<BodyEntry>> spareBodies;  // out of the world, ready to be taken
    std::size_t expectedBodies = 0;
    std::vector<ColliderEntry*> found;  // scratch of the overlap query, reused
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::size_t insertions = 0;  // into the broad phase since its trees were last rebuilt
    bool collidersDirty = false;
    bool bodiesDirty = false;
    BulletWork* workLog = nullptr;
    std::unique_ptr<Rehearsal> rehearsed;  // the largest rehearsal of Bullet's memory run so far
};

}  // namespace engine
