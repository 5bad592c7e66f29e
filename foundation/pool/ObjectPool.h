#pragma once
// A pool of copies of one template object. A copy given back is deactivated, parked at GO_POOL_POSITION
// under Parent and kept on a last-in-first-out stack; the next Pop hands the most recently parked copy out
// again (activated), or makes a new one when the stack is empty and the pool extends.
//
// Parked copies are held by checked handles: one destroyed while parked is skipped, never handed out. A copy
// that is already parked is not pushed again (two Pops would give one object to two users), and pushing an
// object that no pool made (no PoolableObjectInfo) fails with InvalidOperationException.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

class ObjectPool : public engine::Behaviour {
public:
    using PreAction = std::function<void(engine::GameObject*)>;

    // Where parked objects wait.
    static constexpr engine::Vector3 GO_POOL_POSITION{0.0f, 0.0f, -1000.0f};

    // The template every copy is made from ("template" itself is a C++ keyword).
    engine::Ref<engine::GameObject> template_;
    // Where parked objects stay; the pool's own transform once it has started.
    engine::Ref<engine::Transform> Parent;
    // Copies made and parked when the pool starts.
    std::int32_t preInstantiateCount = 0;
    // Whether an empty pool makes a new copy.
    bool autoExtend = false;
    // Parked objects, refreshed after every take and give-back.
    std::int32_t currentCount = 0;

    // Parks the object (see above). Fails with InvalidOperationException for an object without pool info.
    virtual void Push(engine::GameObject* go);
    // The most recently parked object (or a new one when the pool extends), activated, preAction applied and
    // its callbacks told; none when empty and not extending.
    virtual engine::GameObject* Pop(const PreAction& preAction = {});
    // Sets Parent to the pool's own transform and parks preInstantiateCount new copies.
    void Start() override;
    // The number of parked objects.
    virtual std::int32_t GetObjectsCount();
    virtual void PushObject(engine::GameObject* go);
    // The most recently parked living object, taken off the stack; none when there is none.
    virtual engine::GameObject* PopObject();
    // A copy of the template named like it, carrying pool info that points here. Fails with
    // InvalidOperationException when the template is missing.
    virtual engine::GameObject* CreateNewObject();

    std::int32_t GetStackLenght() const { return static_cast<std::int32_t>(stack.size()); }
    engine::GameObject* PopObjectForUnload() { return PopObject(); }

    // The message of a pool that cannot make copies.
    static std::string NoTemplateMessage(const std::string& poolName);

private:
    void RefreshCount() { currentCount = GetObjectsCount(); }

    std::vector<engine::Ref<engine::GameObject>> stack;
};
