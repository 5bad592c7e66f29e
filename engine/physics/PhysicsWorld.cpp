#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorldEntries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Bullet's memory comes from the reusing allocator, installed while the program starts, before any Bullet
// object can exist.
[[maybe_unused]] const BulletAllocator& installedAllocator = BulletAllocator::Process();

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// Scales read back from a rotating transform's matrix wobble in the last bits; only a real change of scale
// rebuilds a shape.
bool SameScale(Vector3 a, Vector3 b) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::fabs(b[i]))) return false;
    }
    return true;
}
bool IsZero(Vector3 v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// Bullet damps by a fraction per second; the engine's drag is a rate. exp(-drag) per second matches it for
// small steps.
btScalar DampingOf(float drag) {
    return drag > 0 ? btScalar(1) - std::exp(-drag) : btScalar(0);
}

// Calls fn for every collider a body on `object` carries: those on the object and on its descendants, except
// below a descendant with a switched-on body of its own.
template <class Fn>
void ForEachCarriedCollider(const GameObject& object, bool isRoot, Fn& fn) {
    if (!isRoot) {
        const Rigidbody* own = object.GetComponent<Rigidbody>();
        if (own && own->IsActiveAndEnabled()) return;
    }
    for (const auto& component : object.Components()) {
        if (auto* collider = ComponentCast<Collider>(component.get())) fn(*collider);
    }
    for (const auto& child : object.Children()) ForEachCarriedCollider(*child, false, fn);
}

}  // namespace

PhysicsWorld::Bullet::Bullet() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders are kept up to date by the sync; only moving bodies need their boxes refreshed per
    // step.
    world.setForceUpdateAllAabbs(false);
    queryObject.setCollisionShape(&querySphere);
    queryObject.setCollisionFlags(0);
}

PhysicsWorld::PhysicsWorld() : bullet((BulletAllocator::Process(), std::make_unique<Bullet>())) {
    // Room for the colliders near a query, so the first queries of play allocate nothing.
    found.reserve(256);
    bullet->filter.colliders = &colliders;
    bullet->world.setGravity(ToBt(gravity));
    current = this;
    sceneLoaded = SceneManager::SceneLoaded().Add([this](Scene& scene) { ParkSwitchedOff(scene); });
}

PhysicsWorld::~PhysicsWorld() {
    RemoveAll();
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    if (current) return *current;
    return Runtime::Current().Module<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    return current;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() {
    return bullet->world;
}

void PhysicsWorld::Shutdown() {
    RemoveAll();
}

void PhysicsWorld::RemoveAll() {
    for (auto& body : bodies) {
        bullet->world.removeRigidBody(body->body.get());
        body->rigidbody->slot = -1;
    }
    bodies.clear();
    spareBodies.clear();
    for (auto& entry : colliders) {
        bullet->world.removeCollisionObject(entry->object.get());
        entry->transform->Unwatch();
        entry->collider->slot = -1;
    }
    colliders.clear();
    for (auto& entry : parked) entry->collider->parkedSlot = -1;
    parked.clear();
}

void PhysicsWorld::SetGravity(Vector3 value) {
    gravity = value;
    bullet->world.setGravity(ToBt(value));
    for (auto& body : bodies) ConfigureBody(*body);
}

// ---- colliders ----

void PhysicsWorld::ParkSwitchedOff(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) ParkTree(*root);
    // Room for all of them in the world, and for all in the world to be switched off and parked.
    const std::size_t all = colliders.size() + parked.size();
    if (colliders.capacity() < all) colliders.reserve(all);
    if (parked.capacity() < all) parked.reserve(all);
    ShapePoolFor(scene);
    WarmBulletMemory();
}

void PhysicsWorld::ParkTree(GameObject& object) {
    if (object.IsBeingDestroyed()) return;
    for (const auto& component : object.Components()) {
        auto* collider = ComponentCast<Collider>(component.get());
        if (collider && collider->IsAlive() && collider->slot < 0 && collider->parkedSlot < 0)
            Park(*collider);
    }
    for (const auto& child : object.Children()) ParkTree(*child);
}

std::unique_ptr<PhysicsWorld::ColliderEntry> PhysicsWorld::NewEntry(Collider& collider,
                                                                    GameObject& gameObject) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->gameObject = &gameObject;
    entry->transform = gameObject.GetTransform();
    entry->order = collider.GetInstanceID();
    entry->object = std::make_unique<btCollisionObject>();
    entry->object->setUserPointer(&gameObject);
    return entry;
}

void PhysicsWorld::Park(Collider& collider) {
    GameObject* gameObject = collider.GetGameObject();
    if (!gameObject) return;
    auto entry = NewEntry(collider, *gameObject);
    // The shape for the object's scale now; joining rebuilds it only if the scale or the shape changed.
    SyncCollider(*entry, false);
    collider.parkedSlot = static_cast<int>(parked.size());
    parked.push_back(std::move(entry));
}

void PhysicsWorld::Unpark(Collider& collider) {
    if (collider.parkedSlot < 0) return;
    const auto index = static_cast<std::size_t>(collider.parkedSlot);
    if (index + 1 < parked.size()) {
        parked[index] = std::move(parked.back());
        parked[index]->collider->parkedSlot = static_cast<int>(index);
    }
    parked.pop_back();
    collider.parkedSlot = -1;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.slot >= 0) return;
    GameObject* gameObject = collider.GetGameObject();
    if (!gameObject) return;
    std::unique_ptr<ColliderEntry> entry;
    if (collider.parkedSlot >= 0) {
        entry = std::move(parked[static_cast<std::size_t>(collider.parkedSlot)]);
        Unpark(collider);
    } else {
        entry = NewEntry(collider, *gameObject);
    }
    entry->object->setUserIndex(static_cast<int>(colliders.size()));
    entry->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    entry->object->setActivationState(ISLAND_SLEEPING);
    BodyEntry* body = BodyFor(gameObject);
    entry->ownedByBody = body != nullptr;
    SyncCollider(*entry, false);
    entry->transform->Watch();
    Insert(*entry);
    collider.slot = static_cast<int>(colliders.size());
    colliders.push_back(std::move(entry));
    if (body) {
        body->shapeDirty = true;
        bodiesDirty = true;
    }
}

void PhysicsWorld::Remove(Collider& collider, bool keepReady) {
    if (collider.slot < 0) return;
    const auto slot = static_cast<std::size_t>(collider.slot);
    std::unique_ptr<ColliderEntry> entry = std::move(colliders[slot]);
    if (slot + 1 < colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->collider->slot = static_cast<int>(slot);
        colliders[slot]->object->setUserIndex(static_cast<int>(slot));
    }
    colliders.pop_back();
    collider.slot = -1;
    entry->transform->Unwatch();
    bullet->world.removeCollisionObject(entry->object.get());
    if (BodyEntry* body = BodyFor(entry->gameObject)) {
        body->shapeDirty = true;
        bodiesDirty = true;
    }
    if (keepReady) {
        entry->ownedByBody = false;
        collider.parkedSlot = static_cast<int>(parked.size());
        parked.push_back(std::move(entry));
    }
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.parkedSlot >= 0) {
        parked[static_cast<std::size_t>(collider.parkedSlot)]->shapeDirty = true;
        return;
    }
    if (collider.slot < 0) return;
    ColliderEntry& entry = *colliders[static_cast<std::size_t>(collider.slot)];
    entry.shapeDirty = true;
    collidersDirty = true;
    const int flags = btCollisionObject::CF_STATIC_OBJECT |
                      (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    if (entry.object->getCollisionFlags() != flags) {
        entry.object->setCollisionFlags(flags);
        ColliderPairsChanged(entry);
    }
    if (BodyEntry* body = BodyFor(entry.gameObject)) {
        body->shapeDirty = true;
        bodiesDirty = true;
    }
}

// Re-enters the collider's query object so the broad phase asks the pair filter again.
void PhysicsWorld::ColliderPairsChanged(ColliderEntry& entry) {
    btCollisionObject* object = entry.object.get();
    if (!object->getBroadphaseHandle()) return;
    bullet->world.removeCollisionObject(object);
    Insert(entry);
}

void PhysicsWorld::SyncTransforms() {
    if (collidersDirty) {
        // A shape or flag changed somewhere: one walk over everything settles moves and shapes alike.
        for (auto& entry : colliders) {
            if (entry->shapeDirty || entry->transform->Version() != entry->version)
                SyncCollider(*entry, true);
        }
        collidersDirty = false;
    } else {
        // Only what moved: every transform carrying a collider in the world is watched.
        const std::vector<Transform*>& moved = Transform::Moved();
        if (moved.empty()) return;
        for (std::size_t i = 0; i < moved.size(); ++i) {
            Transform* transform = moved[i];
            if (!transform) continue;
            for (const auto& component : transform->GetGameObject()->Components()) {
                const auto* collider = ComponentCast<Collider>(component.get());
                if (!collider || collider->slot < 0) continue;
                ColliderEntry& entry = *colliders[static_cast<std::size_t>(collider->slot)];
                if (entry.transform->Version() != entry.version) SyncCollider(entry, true);
            }
        }
    }
    Transform::ClearMoved();
    // The broad phase's trees are built by insertion; after many (a scene being built) they are rebuilt
    // top-down once, so queries walk a balanced tree. The dynamics step refines them too, but only runs with
    // bodies.
    if (insertions > 64 && insertions * 4 > colliders.size()) {
        bullet->broadphase.optimize();
        insertions = 0;
    }
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry, bool inWorld) {
    entry.version = entry.transform->Version();
    const Matrix4x4& matrix = entry.transform->LocalToWorldMatrix();
    const Vector3 scale = Abs(matrix.LossyScale());
    bool reinsert = false;
    if (entry.shapeDirty || !SameScale(scale, entry.scale)) {
        std::unique_ptr<btCollisionShape> shape = entry.collider->CreateShape(scale, ShapeUse::Query);
        // Out of the broad phase while the shape changes: pairs with bodies cache algorithms made for the old
        // shape, and a shrunk shape would keep its old, larger box in the tree.
        if (inWorld) bullet->world.removeCollisionObject(entry.object.get());
        reinsert = inWorld;
        entry.object->setCollisionShape(shape.get());
        entry.shape = std::move(shape);
        if (inWorld && !entry.shapeDirty && entry.ownedByBody) {
            // Only the scale changed; a body's copy of the shape follows it.
            if (BodyEntry* body = BodyFor(entry.gameObject)) {
                body->shapeDirty = true;
                bodiesDirty = true;
            }
        }
        entry.scale = scale;
        entry.shapeDirty = false;
    }
    entry.object->setWorldTransform(bullet::MakeTransform(
        matrix.MultiplyPoint3x4(entry.collider->LocalCenter()), entry.transform->Rotation()));
    if (reinsert) {
        Insert(entry);
    } else if (inWorld) {
        entry.object->getBroadphaseHandle()->m_collisionFilterGroup = LayerGroup(entry.gameObject->Layer());
        bullet->world.updateSingleAabb(entry.object.get());
    }
}

void PhysicsWorld::Insert(ColliderEntry& entry) {
    bullet->world.addCollisionObject(entry.object.get(), LayerGroup(entry.gameObject->Layer()), -1);
    ++insertions;
}

// ---- bodies ----

PhysicsWorld::BodyEntry* PhysicsWorld::BodyOn(const GameObject* gameObject) const {
    for (const auto& body : bodies) {
        if (body->gameObject == gameObject) return body.get();
    }
    return nullptr;
}

PhysicsWorld::BodyEntry* PhysicsWorld::BodyFor(const GameObject* gameObject) const {
    if (bodies.empty()) return nullptr;
    for (const GameObject* object = gameObject; object; object = object->ParentObject()) {
        if (BodyEntry* body = BodyOn(object)) return body;
    }
    return nullptr;
}

namespace {
// Bodies kept in the pool beyond the expected ones, for bodies that come and go.
constexpr std::size_t kSpareBodySlack = 8;

btRigidBody::btRigidBodyConstructionInfo BodyInfo(float mass, btCompoundShape* shape) {
    return btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape);
}

template <class List>
void Room(List& list, std::size_t needed) {
    if (list.capacity() < needed) list.reserve(std::max(needed, list.capacity() * 2));
}
}  // namespace

namespace {
// Whether the pooled body's part shapes can be taken over by the colliders a body on `object` carries.
bool PartsFit(const std::vector<std::unique_ptr<btCollisionShape>>& parts, const GameObject& object) {
    std::size_t index = 0;
    bool fit = true;
    auto check = [&](Collider& collider) {
        if (!fit || !collider.InWorld() || collider.IsTrigger()) return;
        fit = index < parts.size() &&
              collider.Reshape(*parts[index], Abs(collider.GetTransform()->LossyScale()), ShapeUse::Body);
        ++index;
    };
    ForEachCarriedCollider(object, true, check);
    return fit;
}
}  // namespace

std::unique_ptr<PhysicsWorld::BodyEntry> PhysicsWorld::TakeBodyEntry(const GameObject& gameObject,
                                                                     float mass) {
    if (spareBodies.empty()) {
        auto entry = std::make_unique<BodyEntry>();
        entry->shape = std::make_unique<btCompoundShape>(false, 1);
        entry->body = std::make_unique<btRigidBody>(BodyInfo(mass, entry->shape.get()));
        return entry;
    }
    // The most recently pooled body whose shapes fit, else the most recent one.
    std::size_t pick = spareBodies.size() - 1;
    for (std::size_t i = spareBodies.size(); i-- > 0;) {
        if (PartsFit(spareBodies[i]->parts, gameObject)) {
            pick = i;
            break;
        }
    }
    std::unique_ptr<BodyEntry> entry = std::move(spareBodies[pick]);
    if (pick + 1 < spareBodies.size()) spareBodies[pick] = std::move(spareBodies.back());
    spareBodies.pop_back();
    // A pooled Bullet body is built again in place: nothing of its last use (motion, forces, flags, sleep)
    // carries over, and its memory, compound shape and part shapes are reused.
    btRigidBody* rigid = entry->body.get();
    rigid->~btRigidBody();
    new (rigid) btRigidBody(BodyInfo(mass, entry->shape.get()));
    return entry;
}

void PhysicsWorld::ExpectBodies(std::ptrdiff_t delta) {
    const auto now = static_cast<std::ptrdiff_t>(expectedBodies) + delta;
    expectedBodies = now > 0 ? static_cast<std::size_t>(now) : 0;
    if (delta > 0) KeepRoomForBodies();
}

void PhysicsWorld::KeepRoomForBodies() {
    Room(bodies, bodies.size() + expectedBodies);
    Room(spareBodies, expectedBodies + kSpareBodySlack + bodies.size());
    while (spareBodies.size() < expectedBodies) {
        auto entry = std::make_unique<BodyEntry>();
        entry->shape = std::make_unique<btCompoundShape>(false, 1);
        entry->body = std::make_unique<btRigidBody>(BodyInfo(1.0f, entry->shape.get()));
        spareBodies.push_back(std::move(entry));
    }
}

void PhysicsWorld::PrewarmBody(const Rigidbody& rigidbody) {
    const GameObject* gameObject = rigidbody.GetGameObject();
    if (!gameObject) return;
    for (auto& entry : spareBodies) {
        if (!entry->parts.empty()) continue;
        // The colliders may not have joined the world yet (a scene being built): every solid one counts.
        auto make = [&](Collider& collider) {
            if (collider.IsTrigger()) return;
            entry->parts.push_back(
                collider.CreateShape(Abs(collider.GetTransform()->LossyScale()), ShapeUse::Body));
        };
        ForEachCarriedCollider(*gameObject, true, make);
        return;
    }
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.slot >= 0) return;
    GameObject* gameObject = rigidbody.GetGameObject();
    if (!gameObject) return;
    std::unique_ptr<BodyEntry> entry = TakeBodyEntry(*gameObject, rigidbody.mass);
    entry->rigidbody = &rigidbody;
    entry->gameObject = gameObject;
    entry->transform = gameObject->GetTransform();
    entry->version = 0;
    entry->shapeDirty = false;
    entry->moving = true;
    entry->body->setUserPointer(entry.get());
    entry->body->setFlags(entry->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    BodyEntry& body = *entry;
    rigidbody.slot = static_cast<int>(bodies.size());
    bodies.push_back(std::move(entry));

    BodyOwnsColliders(body, true);
    RebuildBody(body);  // also configures mass and flags
    PlaceBody(body);
    if (!rigidbody.isKinematic) {
        body.body->setLinearVelocity(ToBt(rigidbody.velocity));
        body.body->setAngularVelocity(ToBt(rigidbody.angularVelocity));
    }
    bullet->world.addRigidBody(body.body.get(), 0, 0);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (rigidbody.slot < 0) return;
    const auto slot = static_cast<std::size_t>(rigidbody.slot);
    std::unique_ptr<BodyEntry> entry = std::move(bodies[slot]);
    if (slot + 1 < bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->rigidbody->slot = static_cast<int>(slot);
    }
    bodies.pop_back();
    rigidbody.slot = -1;
    // The motion stays with the component, so switching it on again carries on.
    rigidbody.velocity = FromBt(entry->body->getLinearVelocity());
    rigidbody.angularVelocity = FromBt(entry->body->getAngularVelocity());
    bullet->world.removeRigidBody(entry->body.get());
    BodyOwnsColliders(*entry, false);
    if (spareBodies.size() < expectedBodies + kSpareBodySlack) {
        entry->rigidbody = nullptr;
        entry->gameObject = nullptr;
        entry->transform = nullptr;
        entry->body->setUserPointer(nullptr);
        spareBodies.push_back(std::move(entry));
    }
}

// A joining body takes over the colliders it carries (from an ancestor's body, if one had them); a leaving
// body hands them on to an ancestor's body or leaves them as static obstacles.
void PhysicsWorld::BodyOwnsColliders(const BodyEntry& body, bool joining) {
    BodyEntry* previous = nullptr;
    auto visit = [&](Collider& collider) {
        if (collider.slot < 0) return;
        ColliderEntry& entry = *colliders[static_cast<std::size_t>(collider.slot)];
        BodyEntry* other = joining ? nullptr : BodyFor(entry.gameObject);
        if (joining && entry.ownedByBody && !previous) previous = BodyFor(body.gameObject->ParentObject());
        if (other) previous = other;
        const bool owned = joining || other != nullptr;
        if (entry.ownedByBody == owned) return;
        entry.ownedByBody = owned;
        ColliderPairsChanged(entry);
    };
    ForEachCarriedCollider(*body.gameObject, true, visit);
    if (previous) {
        previous->shapeDirty = true;
        bodiesDirty = true;
    }
}

void PhysicsWorld::RebuildBody(BodyEntry& body) {
    btRigidBody* rigid = body.body.get();
    const bool inWorld = rigid->isInWorld();
    if (inWorld) bullet->world.removeRigidBody(rigid);
    // The compound shape and the part shapes are reused where a collider can take its part over (same kind),
    // so rebuilding a body, or a pooled body joining again, allocates nothing.
    btCompoundShape& shape = *body.shape;
    while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    std::size_t used = 0;
    const Vector3 origin = body.transform->Position();
    const Quaternion toBody = Quaternion::Inverse(body.transform->Rotation());
    auto add = [&](Collider& collider) {
        if (!collider.InWorld() || collider.IsTrigger()) return;
        const Transform* transform = collider.GetTransform();
        const Vector3 scale = Abs(transform->LossyScale());
        if (used == body.parts.size() || !collider.Reshape(*body.parts[used], scale, ShapeUse::Body)) {
            std::unique_ptr<btCollisionShape> made = collider.CreateShape(scale, ShapeUse::Body);
            if (used == body.parts.size()) {
                body.parts.push_back(std::move(made));
            } else {
                body.parts[used] = std::move(made);
            }
        }
        const Vector3 centre = transform->TransformPoint(collider.LocalCenter());
        const btTransform offset(ToBt(toBody * transform->Rotation()), ToBt(toBody * (centre - origin)));
        shape.addChildShape(offset, body.parts[used].get());
        ++used;
    };
    ForEachCarriedCollider(*body.gameObject, true, add);
    body.parts.resize(used);
    shape.recalculateLocalAabb();
    rigid->setCollisionShape(&shape);
    body.shapeDirty = false;
    ConfigureBody(body);
    if (inWorld) bullet->world.addRigidBody(rigid, 0, 0);
}

void PhysicsWorld::ConfigureBody(BodyEntry& body) {
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rigid = *body.body;
    const int flags = rigid.getCollisionFlags() &
                      ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings.isKinematic) {
        // Zero mass first: setting the mass marks the body static, which a kinematic body is not.
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.shape->getNumChildShapes() > 0) {
            body.shape->calculateLocalInertia(settings.mass, inertia);
        } else {
            // No collider: a small ball's inertia, so forces still turn it sensibly.
            inertia = btVector3(1, 1, 1) * (0.1f * settings.mass);
        }
        rigid.setMassProps(settings.mass, inertia);
        rigid.setCollisionFlags(flags);
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    rigid.setGravity(settings.useGravity && !settings.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    rigid.setDamping(DampingOf(settings.drag), DampingOf(settings.angularDrag));
    rigid.updateInertiaTensor();
}

// Puts the body where its transform is (on joining, and when code moved the transform).
void PhysicsWorld::PlaceBody(BodyEntry& body) {
    const btTransform placement =
        bullet::MakeTransform(body.transform->Position(), body.transform->Rotation());
    body.body->setWorldTransform(placement);
    if (!body.rigidbody->isKinematic) body.body->setInterpolationWorldTransform(placement);
    if (body.body->isInWorld()) bullet->world.updateSingleAabb(body.body.get());
    body.body->activate(true);
    body.version = body.transform->Version();
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
    if (rigidbody.slot < 0) return;
    BodyEntry& body = *bodies[static_cast<std::size_t>(rigidbody.slot)];
    // Re-entering the world lets Bullet sort the body into its static, kinematic or dynamic lists again.
    bullet->world.removeRigidBody(body.body.get());
    ConfigureBody(body);
    bullet->world.addRigidBody(body.body.get(), 0, 0);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody) const {
    return FromBt(bodies[static_cast<std::size_t>(rigidbody.slot)]->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, Vector3 value) {
    btRigidBody& rigid = *bodies[static_cast<std::size_t>(rigidbody.slot)]->body;
    if (rigidbody.isKinematic) return;
    rigid.setLinearVelocity(ToBt(value));
    rigid.activate(true);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rigidbody) const {
    return FromBt(bodies[static_cast<std::size_t>(rigidbody.slot)]->body->getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rigidbody, Vector3 value) {
    btRigidBody& rigid = *bodies[static_cast<std::size_t>(rigidbody.slot)]->body;
    if (rigidbody.isKinematic) return;
    rigid.setAngularVelocity(ToBt(value));
    rigid.activate(true);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rigidbody) const {
    return bodies[static_cast<std::size_t>(rigidbody.slot)]->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(Rigidbody& rigidbody) {
    bodies[static_cast<std::size_t>(rigidbody.slot)]->body->activate(true);
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    if (bodies.empty()) return;
    SyncTransforms();
    if (bodiesDirty) {
        bodiesDirty = false;
        for (auto& body : bodies) {
            if (body->shapeDirty) RebuildBody(*body);
        }
    }
    for (auto& body : bodies) {
        Rigidbody& settings = *body->rigidbody;
        btRigidBody& rigid = *body->body;
        if (body->transform->Version() != body->version) {
            if (settings.isKinematic) {
                // Bullet derives the kinematic body's velocity from where it was and where it is now.
                rigid.setWorldTransform(
                    bullet::MakeTransform(body->transform->Position(), body->transform->Rotation()));
                body->version = body->transform->Version();
            } else {
                PlaceBody(*body);
            }
        }
        if (!settings.isKinematic) {
            if (!IsZero(settings.pendingVelocityChange)) {
                rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(settings.pendingVelocityChange));
                rigid.activate(true);
            }
            if (!IsZero(settings.pendingAcceleration)) {
                rigid.applyCentralForce(ToBt(settings.pendingAcceleration * settings.mass));
                rigid.activate(true);
            }
        }
        settings.pendingVelocityChange = Vector3::Zero();
        settings.pendingAcceleration = Vector3::Zero();
    }

    if (workLog) {
        const auto start = std::chrono::steady_clock::now();
        bullet->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
        workLog->stepSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        bullet->world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    }

    for (auto& body : bodies) {
        if (body->rigidbody->isKinematic) continue;
        const bool active = body->body->isActive();
        if (active || body->moving) {
            const btTransform& placement = body->body->getWorldTransform();
            body->transform->SetPositionAndRotation(FromBt(placement.getOrigin()),
                                                    FromBt(placement.getRotation()));
            body->version = body->transform->Version();
        }
        body->moving = active;
    }
}

}  // namespace engine
