#pragma once
// The physics world's records of colliders and bodies and its Bullet objects. Internal to the physics module
// (PhysicsWorld.cpp and PhysicsQueries.cpp).

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// One switched-on collider: its query object in the Bullet world and the shape it was built with.
struct PhysicsWorld::ColliderEntry {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t version = 0;  // transform version the object was placed for
    Vector3 scale;              // absolute world scale the shape was built for
    std::int64_t order = 0;     // instance id: the order overlap queries report in
    bool shapeDirty = true;
    bool ownedByBody = false;  // a rigid body on the same object carries the shape instead

    // Whether rigid bodies bump into this collider.
    bool Obstacle() const { return !ownedByBody && !collider->IsTrigger(); }

    // A collider's query object points at its scene object (what the query filter reads first) and holds the
    // index of its entry.
    static ColliderEntry* Of(const btCollisionObject* object, const ColliderList& colliders) {
        if (object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return nullptr;
        return colliders[static_cast<std::size_t>(object->getUserIndex())].get();
    }
    // Whether a query with this mask considers the object: a collider whose object is now on one of the
    // mask's layers. The layer is read live, so a layer change counts at once.
    static bool Accepts(const btCollisionObject* object, LayerMask mask) {
        if (object->getInternalType() != btCollisionObject::CO_COLLISION_OBJECT) return false;
        return mask.Contains(static_cast<const GameObject*>(object->getUserPointer())->Layer());
    }
};

// One switched-on rigid body with the shape made of its object's colliders.
struct PhysicsWorld::BodyEntry {
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::uint64_t version = 0;  // transform version the body last wrote or was placed from
    bool shapeDirty = false;
    bool moving = true;  // awake at the last step, so its placement is still written back
};

// What a rehearsal of Bullet's memory covered (PhysicsWarmUp.cpp): the bodies and obstacles it ran with, by
// kind (what decides the memory Bullet takes for them), and the most blocks of each size class it had at
// once.
struct PhysicsWorld::Rehearsal {
    using Kind = std::vector<int>;
    std::map<Kind, int> bodies;  // how many bodies of each kind
    std::set<Kind> obstacles;
    int blocks[BulletAllocator::kClassCount] = {};

    // Whether a rehearsal with `other`'s bodies and obstacles asks for no more than this one did: no more
    // bodies of any kind, no kind of obstacle this one did not meet.
    bool Covers(const Rehearsal& other) const {
        for (const auto& [kind, count] : other.bodies) {
            const auto found = bodies.find(kind);
            if (found == bodies.end() || found->second < count) return false;
        }
        for (const Kind& kind : other.obstacles) {
            if (!obstacles.contains(kind)) return false;
        }
        return true;
    }
};

// Decides which pairs the broad phase keeps: a body with a body, a moving body with a collider that is an
// obstacle. Colliders never pair with each other, so thousands of static pieces cost nothing per step.
struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const bool bodyA = a->getInternalType() == btCollisionObject::CO_RIGID_BODY;
        const bool bodyB = b->getInternalType() == btCollisionObject::CO_RIGID_BODY;
        if (bodyA && bodyB) return true;
        if (!bodyA && !bodyB) return false;
        const btCollisionObject* body = bodyA ? a : b;
        if (body->isStaticOrKinematicObject()) return false;
        const ColliderEntry* entry = ColliderEntry::Of(bodyA ? b : a, *colliders);
        return entry && entry->Obstacle();
    }

    const ColliderList* colliders = nullptr;
};

// Bullet's dynamics world, with room kept ahead in its lists of bodies.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Room for `bodies` moving bodies and for islands over `objects` collision objects, so joining bodies
    // do not grow those lists in a frame.
    void ReserveBodies(int bodies, int objects) {
        m_nonStaticRigidBodies.reserve(bodies);
        btUnionFind& islands = getSimulationIslandManager()->getUnionFind();
        const int used = islands.getNumElements();
        if (objects > used) {
            islands.allocate(objects);  // the capacity stays when the next step sizes it down
            islands.allocate(used);
        }
    }
    // Builds and solves its islands with another world's island manager and island callback until this
    // world goes (both keep nothing but the room of their lists between steps; the callback's solver is the
    // other world's, so give this world that solver too), so that a rehearsal here grows those lists.
    void UseIslandsOf(DynamicsWorld& other) {
        ownIslands = m_islandManager;
        ownCallback = m_solverIslandCallback;
        m_islandManager = other.m_islandManager;
        m_solverIslandCallback = other.m_solverIslandCallback;
    }
    ~DynamicsWorld() override {
        if (ownIslands) m_islandManager = ownIslands;
        if (ownCallback) m_solverIslandCallback = ownCallback;
    }

private:
    btSimulationIslandManager* ownIslands = nullptr;
    InplaceSolverIslandCallback* ownCallback = nullptr;
};

// Members in dependency order, so each outlives what uses it.
struct PhysicsWorld::Bullet {
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // The sphere of overlap queries, resized and moved for each query; never added to the world.
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;
    // Traversal stack of the broad phase, kept between queries.
    btNodeStack stack;

    Bullet();
};

// The collision filter group of a layer: one bit per layer.
inline int LayerGroup(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

}  // namespace engine
