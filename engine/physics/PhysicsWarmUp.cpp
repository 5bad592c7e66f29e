// Warming Bullet's memory at a scene load. Bodies joining the world in play (pieces knocked off) make Bullet
// take memory: broad-phase proxies and tree nodes, pair-cache and island arrays growing, collision algorithms
// and their child arrays, solver pools. The pooled bodies waiting for that rehearse it once, in a scratch
// Bullet world of their own: packed in groups with copies of the world's obstacles, then in one chain,
// stepped a few times each way, and taken out again. Everything the scratch world took goes back to the
// allocator's lists when it goes, sized as the real world will ask for it. The world's own lists are given
// room for the bodies too.

#include <algorithm>
#include <vector>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsWorldEntries.h"

namespace engine {

namespace {
constexpr int kBodiesPerGroup = 16;    // bodies packed on one spot: each meets the others of its group
constexpr int kObstaclesPerGroup = 4;  // the world's obstacle shapes met there too
constexpr int kSteps = 1;
constexpr btScalar kGroupSpacing = 1000;
// Free blocks every size class up to kHeadroomUpTo keeps at least after the rehearsal: the real world's lists
// grow through the same sizes as the scratch world's, but several of them may need a block of one size in the
// same frame.
constexpr int kHeadroomBlocks = 8;
constexpr std::size_t kHeadroomUpTo = 64 * 1024;
const btVector3 kFarAway(1e5f, 1e5f, 1e5f);

// Where to put an object so that the centre of its shape's box lands on `spot`.
btTransform Centred(const btCollisionShape& shape, const btVector3& spot) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    return btTransform(btQuaternion::getIdentity(), spot - (low + high) * btScalar(0.5));
}
}  // namespace

void PhysicsWorld::WarmBulletMemory() {
    std::vector<BodyEntry*> rehearsing;
    for (auto& entry : spareBodies) {
        if (!entry->parts.empty()) rehearsing.push_back(entry.get());
    }
    // Room in the world's own arrays for every body expected to join, beside what is there.
    const int objects = bullet->world.getNumCollisionObjects() + static_cast<int>(spareBodies.size());
    bullet->world.getCollisionObjectArray().reserve(objects);
    bullet->world.ReserveBodies(static_cast<int>(bodies.size() + spareBodies.size()), objects);
    if (rehearsing.empty()) return;

    std::vector<btCollisionShape*> obstacles;
    for (const auto& entry : colliders) {
        if (entry->Obstacle() && entry->shape) obstacles.push_back(entry->shape.get());
    }

    {
        // What the scratch world takes from the system is warm-up, not a miss of play.
        const BulletAllocator::WarmUpScope warming(BulletAllocator::Process());
        btCollisionDispatcher dispatcher(&bullet->configuration);
        btDbvtBroadphase broadphase;
        // The world's own solver and island manager: their lists grow to what the rehearsal needed and keep
        // that room.
        DynamicsWorld scratch(&dispatcher, &broadphase, &bullet->solver, &bullet->configuration);
        scratch.UseIslandsOf(bullet->world);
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
                    object.setWorldTransform(Centred(*shape, spot));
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
            rigid.setWorldTransform(Centred(*body.shape, spot));
            rigid.forceActivationState(ACTIVE_TAG);
            scratch.addRigidBody(&rigid);
        }
        for (int step = 0; step < kSteps; ++step) scratch.stepSimulation(0.02f, 0, 0.02f);
        // Then all of them in one chain, each overlapping the next: one island as large as it gets.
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
        for (int step = 0; step < kSteps; ++step) scratch.stepSimulation(0.02f, 0, 0.02f);
        for (BodyEntry* body : rehearsing) {
            scratch.removeRigidBody(body->body.get());
            while (body->shape->getNumChildShapes() > 0)
                body->shape->removeChildShapeByIndex(body->shape->getNumChildShapes() - 1);
        }
    }
    BulletAllocator& allocator = BulletAllocator::Process();
    for (int c = 0; BulletAllocator::ClassSize(c) <= kHeadroomUpTo; ++c) {
        allocator.Reserve(BulletAllocator::ClassSize(c), kHeadroomBlocks);
    }
}

}  // namespace engine
