// Warming Bullet's memory at a scene load. Bodies joining the world in play (pieces knocked off) make Bullet
// take memory: broad-phase proxies and tree nodes, pair-cache and island arrays growing, collision algorithms
// and their child arrays, solver pools. The pooled bodies waiting for that rehearse it once, in a scratch
// Bullet world of their own: packed in groups with copies of the world's obstacles, then in one chain,
// stepped once each way, and taken out again. Everything the scratch world took goes back to the allocator's
// lists when it goes, sized as the real world will ask for it. The world's own lists are given room for the
// bodies too.
//
// The allocator keeps what it was given back, so a rehearsal needs doing only once for the largest set of
// bodies: a later load whose bodies and obstacles it covers only tops the lists up to the most blocks of each
// size the rehearsal had at once (what running it again would find waiting there).

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsWorldEntries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr int kBodiesPerGroup = 16;    // bodies packed on one spot: each meets the others of its group
constexpr int kObstaclesPerGroup = 4;  // the world's obstacle shapes met there too
constexpr btScalar kGroupSpacing = 1000;
// The solver's pools are sized by the contacts, not by how often it goes over them.
constexpr int kSolverIterations = 1;
// Free blocks every size class up to kHeadroomUpTo keeps at least after the rehearsal: the real world's lists
// grow through the same sizes as the scratch world's, but several of them may need a block of one size in the
// same frame.
constexpr int kHeadroomBlocks = 8;
constexpr std::size_t kHeadroomUpTo = 64 * 1024;
const btVector3 kFarAway(1e5f, 1e5f, 1e5f);
constexpr btScalar kHair = 0.005f;

// Where to put an object so that the centre of its shape's box lands on `spot`.
btTransform Centred(const btCollisionShape& shape, const btVector3& spot) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    return btTransform(btQuaternion::getIdentity(), spot - (low + high) * btScalar(0.5));
}

// Where to put an object meeting the others of its group on `spot`. Convex shapes all overlap there with
// their cores apart, a hair either side of the spot (those whose core is a point, like a sphere's, on one
// side; those with a solid core on the other), so their contacts are found without the costly search for a
// deep penetration: the same pairs, contacts and memory. A body's compound of one part goes by its part;
// other shapes are centred on the spot.
btTransform Placed(const btCollisionShape& shape, const btVector3& spot) {
    const btCollisionShape* part = &shape;
    if (shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 1)
        part = static_cast<const btCompoundShape&>(shape).getChildShape(0);
    if (!part->isConvex()) return Centred(shape, spot);
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btScalar coreLow = low.x() + part->getMargin();
    const btScalar coreHalf = (high.x() - low.x()) * btScalar(0.5) - part->getMargin();
    const btScalar side = coreHalf > kHair ? kHair : -kHair;
    const btVector3 middle = (low + high) * btScalar(0.5);
    return btTransform(btQuaternion::getIdentity(),
                       btVector3(spot.x() + side - coreLow, spot.y() - middle.y(), spot.z() - middle.z()));
}

// What decides the memory Bullet takes for a shape meeting others: its type, and the children of a compound
// or the points of a hull (the arrays sized by them).
void AddKind(const btCollisionShape& shape, std::vector<int>& kind) {
    kind.push_back(shape.getShapeType());
    if (shape.isCompound()) {
        kind.push_back(static_cast<const btCompoundShape&>(shape).getNumChildShapes());
    } else if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        kind.push_back(static_cast<const btConvexHullShape&>(shape).getNumPoints());
    }
}

// Drops every pair of the world's broad phase at once, with their collision algorithms. Taking an object out
// of a world walks all of its pairs, so a world full of pairs is emptied of them first.
void DropAllPairs(btCollisionWorld& world) {
    btOverlappingPairCache& pairs = *world.getPairCache();
    while (pairs.getNumOverlappingPairs() > 0) {
        const btBroadphasePair& last = pairs.getOverlappingPairArray()[pairs.getNumOverlappingPairs() - 1];
        pairs.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, world.getDispatcher());
    }
}
}  // namespace

// A pooled body keeps the shapes of whatever used it last, so after play the pool no longer looks like the
// bodies a new scene waits with. It takes their shapes again, one body each, so that what the warm-up
// rehearses is what will join.
void PhysicsWorld::ShapePoolFor(Scene& scene) {
    // The waiting (unsimulated, counted) bodies of a tree.
    struct Waiting {
        static void Collect(const GameObject& object, std::vector<const Rigidbody*>& found) {
            if (object.IsBeingDestroyed()) return;
            for (const auto& component : object.Components()) {
                auto* body = ComponentCast<Rigidbody>(component.get());
                if (body && body->IsAlive() && body->awaited) found.push_back(body);
            }
            for (const auto& child : object.Children()) Collect(*child, found);
        }
    };
    std::vector<const Rigidbody*> waiting;
    for (GameObject* root : scene.GetRootGameObjects()) Waiting::Collect(*root, waiting);
    if (waiting.empty()) return;
    for (auto& entry : spareBodies) {
        btCompoundShape& shape = *entry->shape;
        while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
        entry->parts.clear();
    }
    for (const Rigidbody* body : waiting) PrewarmBody(*body);
}

bool PhysicsWorld::WarmBulletMemory() {
    std::vector<BodyEntry*> rehearsing;
    auto need = std::make_unique<Rehearsal>();
    for (auto& entry : spareBodies) {
        if (entry->parts.empty()) continue;
        rehearsing.push_back(entry.get());
        Rehearsal::Kind kind{static_cast<int>(entry->parts.size())};
        for (const auto& part : entry->parts) AddKind(*part, kind);
        ++need->bodies[kind];
    }
    // Room in the world's own arrays for every body expected to join, beside what is there.
    const int objects = bullet->world.getNumCollisionObjects() + static_cast<int>(spareBodies.size());
    bullet->world.getCollisionObjectArray().reserve(objects);
    bullet->world.ReserveBodies(static_cast<int>(bodies.size() + spareBodies.size()), objects);
    if (rehearsing.empty()) return false;

    std::vector<btCollisionShape*> obstacles;
    for (const auto& entry : colliders) {
        if (!entry->Obstacle() || !entry->shape) continue;
        obstacles.push_back(entry->shape.get());
        Rehearsal::Kind kind;
        AddKind(*entry->shape, kind);
        need->obstacles.insert(std::move(kind));
    }

    BulletAllocator& allocator = BulletAllocator::Process();
    auto topUp = [&](const Rehearsal& covered) {
        for (int c = 0; c < BulletAllocator::kClassCount; ++c) {
            const std::size_t size = BulletAllocator::ClassSize(c);
            allocator.Reserve(size, std::max(covered.blocks[c], size <= kHeadroomUpTo ? kHeadroomBlocks : 0));
        }
    };
    if (rehearsed && rehearsed->Covers(*need)) {
        topUp(*rehearsed);
        return false;
    }

    {
        // What the scratch world takes from the system is warm-up, not a miss of play.
        const BulletAllocator::WarmUpScope warming(allocator);
        const BulletAllocator::PeakCount peaks(allocator);
        btCollisionDispatcher dispatcher(&bullet->configuration);
        btDbvtBroadphase broadphase;
        // The world's own solver and island manager: their lists grow to what the rehearsal needed and keep
        // that room.
        DynamicsWorld scratch(&dispatcher, &broadphase, &bullet->solver, &bullet->configuration);
        scratch.UseIslandsOf(bullet->world);
        scratch.getSolverInfo().m_numIterations = kSolverIterations;
        std::vector<btCollisionObject> statics;
        const std::size_t groups = (rehearsing.size() + kBodiesPerGroup - 1) / kBodiesPerGroup;
        statics.reserve(obstacles.empty() ? 0 : groups * kObstaclesPerGroup);
        std::size_t nextObstacle = 0;
        for (std::size_t i = 0; i < rehearsing.size(); ++i) {
            const std::size_t group = i / kBodiesPerGroup;
            const btVector3 spot = kFarAway + btVector3(static_cast<btScalar>(group) * kGroupSpacing, 0, 0);
            if (i % kBodiesPerGroup == 0) {
                for (int k = 0; k < kObstaclesPerGroup && !obstacles.empty(); ++k) {
                    btCollisionShape* shape = obstacles[nextObstacle++ % obstacles.size()];
                    statics.emplace_back();
                    btCollisionObject& object = statics.back();
                    object.setCollisionShape(shape);
                    object.setWorldTransform(Placed(*shape, spot));
                    scratch.addCollisionObject(
                        &object, btBroadphaseProxy::StaticFilter,
                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                }
            }
            BodyEntry& body = *rehearsing[i];
            for (const auto& part : body.parts)
                body.shape->addChildShape(btTransform::getIdentity(), part.get());
            body.shape->recalculateLocalAabb();
            btRigidBody& rigid = *body.body;
            rigid.setCollisionShape(body.shape.get());
            btVector3 inertia(0, 0, 0);
            body.shape->calculateLocalInertia(1, inertia);
            rigid.setMassProps(1, inertia);
            rigid.updateInertiaTensor();
            rigid.setWorldTransform(Placed(*body.shape, spot));
            rigid.forceActivationState(ACTIVE_TAG);
            scratch.addRigidBody(&rigid);
        }
        scratch.stepSimulation(0.02f, 0, 0.02f);
        // Then all of them in one chain, each overlapping the next: one island as large as it gets.
        DropAllPairs(scratch);
        for (auto& object : statics) scratch.removeCollisionObject(&object);
        btScalar x = 0, lastHalf = 0;
        for (BodyEntry* body : rehearsing) {
            btVector3 low, high;
            body->shape->getAabb(btTransform::getIdentity(), low, high);
            const btScalar half = (high.x() - low.x()) * btScalar(0.5);
            x += (lastHalf + half) * btScalar(0.5);
            lastHalf = half;
            btRigidBody& rigid = *body->body;
            rigid.setWorldTransform(Centred(*body->shape, kFarAway - btVector3(x, kGroupSpacing, 0)));
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.forceActivationState(ACTIVE_TAG);
        }
        scratch.stepSimulation(0.02f, 0, 0.02f);
        DropAllPairs(scratch);
        for (BodyEntry* body : rehearsing) {
            scratch.removeRigidBody(body->body.get());
            while (body->shape->getNumChildShapes() > 0)
                body->shape->removeChildShapeByIndex(body->shape->getNumChildShapes() - 1);
        }
        for (int c = 0; c < BulletAllocator::kClassCount; ++c) need->blocks[c] = peaks.Blocks(c);
    }
    // What an earlier rehearsal needed stays on the lists too (they never shrink), but only the sets this one
    // covers are skipped from now on.
    if (rehearsed) {
        for (int c = 0; c < BulletAllocator::kClassCount; ++c)
            need->blocks[c] = std::max(need->blocks[c], rehearsed->blocks[c]);
    }
    rehearsed = std::move(need);
    topUp(*rehearsed);
    return true;
}

}  // namespace engine
