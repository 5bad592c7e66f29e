#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the hierarchy.
// The hierarchy itself (the owned children) lives in GameObject; Transform is its geometric view.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // Local placement.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Hierarchy.
    Transform* Parent() const;
    // Re-parents the object (nullptr: to the scene root). With worldPositionStays the world placement is
    // kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Finds a direct child by name; "a/b" walks down the path. nullptr when absent.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    Transform* Root() const;
    void DetachChildren();

    // Set whenever the placement changes; cleared by whoever consumes it.
    bool HasChanged() const { return hasChanged; }
    void SetHasChanged(bool value) { hasChanged = value; }
    // Grows by one whenever the world placement of this transform may have changed (its own or an
    // ancestor's).
    std::uint64_t Version() const { return version; }
    // Grows whenever any transform anywhere changes; lets a query skip syncing when nothing moved.
    static std::uint64_t GlobalVersion() { return globalVersion; }

    // Moved-transform tracking for the one consumer that syncs only what moved (the physics world). A watched
    // transform (watch count above zero) joins the moved list whenever its version grows, once until the list
    // is cleared; a transform destroyed while listed leaves a nullptr in its place. The list is given room
    // for every watched transform when a watch starts, so a move never allocates.
    void Watch();
    void Unwatch();
    static const std::vector<Transform*>& Moved();
    static void ClearMoved();

    ~Transform() override;

private:
    friend class GameObject;

    void MarkDirty();
    // Bumps the version and lists the transform as moved when it is watched.
    void Bump();
    void UpdateWorld() const;

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();

    mutable Matrix4x4 world = Matrix4x4::Identity();
    mutable Quaternion worldRotation = Quaternion::Identity();
    mutable bool worldDirty = true;
    bool hasChanged = true;
    std::uint64_t version = 0;
    std::uint32_t watchers = 0;
    std::int32_t movedSlot = -1;  // index in the moved list while listed
    static inline std::uint64_t globalVersion = 0;
};

}  // namespace engine
