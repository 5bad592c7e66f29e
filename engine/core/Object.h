#pragma once
// Base of every engine object (scene objects, components, assets) and the weak checked handle Ref<T>.
//
// Liveness: each object owns a small shared anchor that points back at it. A Ref holds the anchor, never the
// object, so once the object is destroyed the anchor is cleared and every Ref to it reads as empty.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/ObjectAnchor.h"

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    // Copying makes a new object: fresh instance id and anchor, same name. During Instantiate the new anchor
    // is the one reserved for the copy, so Refs copied alongside point at the copy.
    // Written out on purpose: identity is the one thing a copy must never share with its original.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int64_t GetInstanceID() const { return instanceId; }
    // Components report their scene object's name, as in the usual engine.
    virtual const std::string& Name() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }

    // False once the object was destroyed (immediately or at the end of the frame).
    bool IsAlive() const { return anchor->object != nullptr; }

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor; }

protected:
    friend class Runtime;
    // Marks the object dead: every Ref to it reads as empty from now on. The memory itself may live on a
    // little longer (until the end of the frame) so code running inside it can return safely.
    void ClearAnchor() { anchor->object = nullptr; }

private:
    std::int64_t instanceId;
    std::string name;
    std::shared_ptr<ObjectAnchor> anchor;
};

// Maps the anchors of copied objects to the anchors of their copies while Instantiate runs, so that
// references inside a copied hierarchy point into the copy.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Reserves the anchor the copy of `original` will use.
    void Reserve(const Object& original);
    static CloneContext* Active() { return active; }

    std::shared_ptr<ObjectAnchor> AnchorForCopyOf(const Object& original) const;
    std::shared_ptr<ObjectAnchor> Remap(const std::shared_ptr<ObjectAnchor>& anchor) const;

private:
    std::unordered_map<const ObjectAnchor*, std::shared_ptr<ObjectAnchor>> map;
    CloneContext* previous;
    static thread_local CloneContext* active;
};

// A weak, checked handle to an engine object. Reads as empty (nullptr) once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor(object ? object->Anchor() : nullptr), cached(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& object) : Ref(static_cast<T*>(object.get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    Ref(const Ref& other) { CopyFrom(other); }
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept = default;

    T* Get() const {
        if (!anchor || !anchor->object) return nullptr;
        if (!cached) cached = Resolve(anchor->object);
        return cached;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset() {
        anchor.reset();
        cached = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static T* Resolve(Object* object) {
        if constexpr (std::is_same_v<T, Object>) {
            return object;
        } else {
            return dynamic_cast<T*>(object);
        }
    }

    void CopyFrom(const Ref& other) {
        if (auto* context = CloneContext::Active()) {
            auto remapped = context->Remap(other.anchor);
            if (remapped != other.anchor) {
                anchor = std::move(remapped);
                cached = nullptr;  // the copy is resolved on first use
                return;
            }
        }
        anchor = other.anchor;
        cached = other.cached;
    }

    std::shared_ptr<ObjectAnchor> anchor;
    mutable T* cached = nullptr;
};

}  // namespace engine
