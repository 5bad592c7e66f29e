#include "foundation/pool/ObjectPool.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/base/Exceptions.h"
#include "foundation/pool/IPoolCallback.h"
#include "foundation/pool/PoolManager.h"
#include "foundation/pool/PoolableObjectInfo.h"

namespace {

struct Callback {
    engine::Ref<engine::Component> component;
    IPoolCallback* callback;
    bool own;  // on the pooled object itself, not on a descendant
};

// The component as a pool callback, or none. Whether a component type implements the interface is
// remembered per dynamic type: the cross-cast that answers it is slow and would otherwise run for every
// component of every take and give-back. Main thread only, like the pools.
IPoolCallback* AsCallback(engine::Component& component) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [t, implements] : known) {
        if (t == type) return implements ? dynamic_cast<IPoolCallback*>(&component) : nullptr;
    }
    IPoolCallback* callback = dynamic_cast<IPoolCallback*>(&component);
    known.emplace_back(type, callback != nullptr);
    return callback;
}

// The callbacks of the object and of its active descendants, depth first, collected in one walk.
void Collect(const engine::GameObject& object, bool own, std::vector<Callback>& out) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (IPoolCallback* c = AsCallback(*component)) out.push_back({component.get(), c, own});
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Collect(*child, false, out);
    }
}

// Told after the walk, so a callback that changes the hierarchy does not disturb it; one whose component was
// destroyed by an earlier callback is skipped. `all` reaches every collected callback, `own` those on the
// object itself.
template <class All, class Own>
void Tell(const engine::GameObject& object, All all, Own own) {
    std::vector<Callback> callbacks;
    Collect(object, true, callbacks);
    if (callbacks.empty()) return;
    for (const Callback& c : callbacks) {
        if (c.component) all(*c.callback);
    }
    for (const Callback& c : callbacks) {
        if (c.own && c.component) own(*c.callback);
    }
}

}  // namespace

std::string ObjectPool::NoTemplateMessage(const std::string& poolName) {
    return "Object pool has no template: " + poolName;
}

void ObjectPool::Push(engine::GameObject* go) {
    if (!go) throw engine::ArgumentNullException("go");
    auto* info = go->GetComponent<PoolableObjectInfo>();
    if (!info) {
        throw engine::InvalidOperationException("Cannot push " + go->Name() +
                                                " into a pool: it has no PoolableObjectInfo (only copies a "
                                                "pool made can be pushed)");
    }
    if (info->inPool) return;
    info->inPool = true;
    PushObject(go);

    Tell(
        *go, [](IPoolCallback& c) { c.OnReturnToPool(); }, [](IPoolCallback& c) { c.OnPush(); });

    engine::Transform* transform = go->GetTransform();
    transform->SetPosition(GO_POOL_POSITION);
    engine::Transform* parent = Parent.Get();
    if (!parent) parent = PoolManager::Instance()->PoolObjectsRoot();
    if (transform->Parent() != parent) transform->SetParent(parent);
    go->SetActive(false);
    RefreshCount();
}

engine::GameObject* ObjectPool::Pop(const PreAction& preAction) {
    engine::GameObject* object = PopObject();
    if (!object && autoExtend) object = CreateNewObject();
    if (!object) {
        RefreshCount();
        return nullptr;
    }
    object->SetActive(true);
    if (auto* info = object->GetComponent<PoolableObjectInfo>()) info->inPool = false;
    if (preAction) preAction(object);

    Tell(
        *object, [](IPoolCallback& c) { c.OnCreateFromPool(); }, [](IPoolCallback& c) { c.OnPop(); });

    RefreshCount();
    return object;
}

void ObjectPool::Start() {
    Parent = GetTransform();
    for (std::int32_t i = 0; i < preInstantiateCount; ++i) Push(CreateNewObject());
}

std::int32_t ObjectPool::GetObjectsCount() {
    std::erase_if(stack, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
    return static_cast<std::int32_t>(stack.size());
}

void ObjectPool::PushObject(engine::GameObject* go) {
    stack.emplace_back(go);
}

engine::GameObject* ObjectPool::PopObject() {
    while (!stack.empty()) {
        engine::GameObject* object = stack.back().Get();
        stack.pop_back();
        if (object) return object;
    }
    return nullptr;
}

engine::GameObject* ObjectPool::CreateNewObject() {
    engine::GameObject* original = template_.Get();
    if (!original) throw engine::InvalidOperationException(NoTemplateMessage(Name()));
    engine::GameObject* copy = engine::Instantiate(*original);
    copy->SetName(original->Name());
    auto* info = copy->GetComponent<PoolableObjectInfo>();
    if (!info) info = copy->AddComponent<PoolableObjectInfo>();
    info->poolReference = this;
    info->inPool = false;
    return copy;
}
