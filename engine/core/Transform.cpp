/*
 * Stores a local placement and derives the world placement from it on demand. Setters change the
 * local values and call MarkDirty, which invalidates this transform and its descendants; world
 * getters go through UpdateWorld, which rebuilds the cached matrix and rotation from the parent
 * chain when they are stale. World setters first convert their value into the parent's space. Bump
 * also enters watched transforms in one shared list, which keeps them until ClearMoved. Hierarchy
 * changes are carried out on the owning GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Written out on purpose: a copy takes the local placement only; the world cache, version and moved-list
// entry belong to the original's place in its hierarchy, and the copy is placed afresh where it is attached.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition(other.localPosition),
      localRotation(other.localRotation),
      localScale(other.localScale) {}

namespace {
// Never destroyed: transforms owned by static objects may still unlist themselves while the program exits.
std::vector<Transform*>& MovedList() {
    static auto* list = new std::vector<Transform*>();
    return *list;
}

// Number of transforms with at least one watcher, however many watchers each has; Watch sizes the
// moved list by it.
std::size_t watchedTransforms = 0;
}  // namespace

Transform::~Transform() {
    // The slot is blanked rather than erased, because erasing would shift later entries away from
    // the movedSlot they remember. Readers of Moved() must therefore skip nullptr.
    if (movedSlot >= 0) MovedList()[static_cast<std::size_t>(movedSlot)] = nullptr;
    if (watchers > 0) --watchedTransforms;
}

void Transform::Watch() {
    // Watches nest: only the first one counts the transform, and only the matching last Unwatch
    // uncounts it.
    if (watchers++ > 0) return;
    ++watchedTransforms;
    std::vector<Transform*>& list = MovedList();
    // Reserving double spreads the cost over later watches: with capacity 7, the eighth watched
    // transform makes room for 16.
    if (list.capacity() < watchedTransforms) list.reserve(watchedTransforms * 2);
}

void Transform::Unwatch() {
    // A surplus Unwatch is ignored, so the unsigned counter cannot wrap. A transform already
    // listed stays listed until ClearMoved.
    if (watchers == 0) return;
    if (--watchers == 0) --watchedTransforms;
}

const std::vector<Transform*>& Transform::Moved() {
    return MovedList();
}

// Slots are reset before the list is emptied so that each transform can be listed again. A listed
// descendant whose world placement has not been read is still dirty, and MarkDirty's walk passes
// over it, so the consumer has to read the placements for later ancestor moves to list them.
void Transform::ClearMoved() {
    std::vector<Transform*>& list = MovedList();
    for (Transform* t : list) {
        if (t) t->movedSlot = -1;
    }
    list.clear();
}

void Transform::Bump() {
    ++version;
    // A movedSlot of zero or more means already listed, which keeps each transform to one entry
    // however often it moves. The version grows either way.
    if (watchers > 0 && movedSlot < 0) {
        std::vector<Transform*>& list = MovedList();
        movedSlot = static_cast<std::int32_t>(list.size());
        list.push_back(this);
    }
}

void Transform::MarkDirty() {
    ++globalVersion;
    worldDirty = true;
    hasChanged = true;
    Bump();
    // A dirty transform always has dirty descendants (a clean one needs clean ancestors), so the walk stops
    // at descendants that are dirty already: moving an object every frame costs only what was read since.
    struct Walker {
        static void MarkChildren(GameObject& object) {
            for (const auto& child : object.Children()) {
                Transform& t = *child->GetTransform();
                // This child's version already grew when it became dirty, and its world cache has
                // not been rebuilt since.
                if (t.worldDirty) continue;
                t.worldDirty = true;
                t.hasChanged = true;
                t.Bump();
                MarkChildren(*child);
            }
        }
    };
    if (GameObject* object = GetGameObject()) Walker::MarkChildren(*object);
}

// Asking the parent for its matrix brings stale ancestors up to date first, which keeps the rule
// that a clean transform has only clean ancestors. With an unrotated parent at x = 10 and scale 2,
// a local x of 1 gives a world x of 12.
void Transform::UpdateWorld() const {
    if (!worldDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (const Transform* p = Parent()) {
        world = p->LocalToWorldMatrix() * local;
        // Rotation is composed separately from the matrix, so scale never enters it.
        worldRotation = p->Rotation() * localRotation;
    } else {
        world = local;
        worldRotation = localRotation;
    }
    worldDirty = false;
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalising here keeps rounding errors from building up when Rotate multiplies onto the
    // stored rotation again and again.
    localRotation = value.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition = position;
    localRotation = rotation.Normalized();
    MarkDirty();
}

// The reference points into the cache, so its contents change at the next rebuild; copy the matrix
// to keep a value across moves.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // The inverse is not cached. Callers converting many points should fetch it once.
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 value) {
    if (const Transform* p = Parent()) {
        // For an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local x =
        // 2.
        localPosition = p->InverseTransformPoint(value);
    } else {
        localPosition = value;
    }
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion value) {
    if (const Transform* p = Parent()) {
        // World rotation is parent times local, so the parent's inverse is applied from the left.
        localRotation = (Quaternion::Inverse(p->Rotation()) * value).Normalized();
    } else {
        localRotation = value.Normalized();
    }
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
    return LocalToWorldMatrix().LossyScale();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Undoes rotation only, so length is kept; InverseTransformVector undoes scale as well.
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return WorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(Position() + translation);
    } else {
        // The offset is rotated but not scaled, so moving by 1 covers one world unit even under a
        // scaled parent.
        SetPosition(Position() + TransformDirection(translation));
    }
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about world axes.
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    const Vector3 position = Position();
    // The offset from the pivot is rotated and added back: half a turn about the y axis through x
    // = 2 takes x = 1 to x = 3. The object's own rotation then turns by the same amount.
    SetPosition(point + q * (position - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 forward = worldTarget - Position();
    // Compares a squared length, so a target closer than about 0.000001 units gives no usable
    // direction and leaves the rotation untouched.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::Parent() const {
    GameObject* object = GetGameObject();
    return object && object->ParentObject() ? object->ParentObject()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* object = GetGameObject();
    if (!object) return;
    GameObject* target = newParent ? newParent->GetGameObject() : nullptr;
    if (target == object->ParentObject()) return;
    // A dying tree is destroyed as it stood when its destruction began: a piece moved out of it would be a
    // dead object under a live parent, and a live object moved into it would go down with it unannounced.
    if (object->IsBeingDestroyed()) {
        Log::Error("Cannot move '" + object->Name() +
                   "' while it is being destroyed; destroy it, or move it before destroying its parent");
        return;
    }
    if (target && target->IsBeingDestroyed()) {
        Log::Error("Cannot move '" + object->Name() + "' under '" + target->Name() +
                   "', which is being destroyed; destroy it too, or choose a parent that stays");
        return;
    }
    // IsChildOf is true for the transform itself, so this also catches parenting to itself. Such a
    // cycle would make the walks up the parent chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        throw InvalidOperationException("Cannot make a scene object a child of itself or of its descendants");
    }

    // Read before detaching, while the old parent still defines the world placement.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    // The new parent decides the scene and prefab. An object moved to the root keeps its own, or
    // joins the active scene if it has neither.
    Scene* scene = target ? target->GetScene() : object->GetScene();
    Prefab* prefab = target ? target->OwnerPrefab() : object->OwnerPrefab();
    if (!target && !scene && !prefab) scene = &SceneManager::GetActiveScene();
    auto owned = object->Detach();
    object->AttachTo(std::move(owned), target, scene, prefab);

    if (worldPositionStays) {
        if (newParent) {
            localPosition = newParent->InverseTransformPoint(position);
            localRotation = (Quaternion::Inverse(newParent->Rotation()) * rotation).Normalized();
            const Vector3 parentScale = newParent->LossyScale();
            // A parent axis flattened to zero cannot be divided out, so the local scale becomes 0
            // there. Otherwise a world scale of 6 under a parent scale of 2 becomes 3.
            auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
            localScale = Vector3(divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                 divide(scale.z, parentScale.z));
        } else {
            localPosition = position;
            localRotation = rotation;
            localScale = scale;
        }
    }
    // Needed even when the local values are kept, since the new parent changes the world placement
    // derived from them.
    MarkDirty();
    object->RefreshTree();
}

int Transform::ChildCount() const {
    GameObject* object = GetGameObject();
    return object ? static_cast<int>(object->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* object = GetGameObject();
    if (!object || index < 0 || index >= static_cast<int>(object->Children().size())) {
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    }
    return object->Children()[static_cast<std::size_t>(index)]->GetTransform();
}

// Each pass matches one path segment: "a/b" looks for "a" here, then for "b" under it. The first
// child with a matching name wins and there is no backtracking, so a second "a" that holds "b" is
// not tried.
Transform* Transform::Find(std::string_view name) const {
    const Transform* at = this;
    while (true) {
        const auto slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        const Transform* found = nullptr;
        if (GameObject* object = at->GetGameObject()) {
            for (const auto& child : object->Children()) {
                if (child->Name() == part) {
                    found = child->GetTransform();
                    break;
                }
            }
        }
        if (!found) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Transform*>(found);
        at = found;
        name = name.substr(slash + 1);
    }
}

int Transform::GetSiblingIndex() const {
    GameObject* object = GetGameObject();
    if (!object) return 0;
    // A prefab root has neither parent nor scene; it searches its own children, does not find
    // itself and gets 0.
    const auto& siblings = object->ParentObject() ? object->ParentObject()->Children()
                           : object->GetScene()   ? object->GetScene()->roots
                                                  : object->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == object) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* object = GetGameObject();
    if (!object) return;
    // Parent, scene and prefab are read before Detach so the object can go back to the same place
    // at another index. Its placement is unchanged, so nothing is marked dirty.
    GameObject* p = object->ParentObject();
    Scene* scene = object->GetScene();
    Prefab* prefab = object->OwnerPrefab();
    if (!p && !scene) return;  // a prefab root has no siblings
    auto owned = object->Detach();
    object->AttachTo(std::move(owned), p, scene, prefab, index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(-1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    while (ChildCount() > 0) GetChild(ChildCount() - 1)->SetParent(nullptr, true);
}

}  // namespace engine
