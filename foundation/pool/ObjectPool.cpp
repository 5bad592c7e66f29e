#include "foundation/pool/ObjectPool.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "foundation/pool/IPoolCallback.h"
#include "foundation/pool/PoolManager.h"
#include "foundation/pool/PoolableObjectInfo.h"

namespace {

struct Callback {
    engine::Ref<engine::Component> component;
    IPoolCallback* callback;
};

void CollectOwn(const engine::GameObject& object, std::vector<Callback>& out) {
    for (IPoolCallback* c : object.GetComponents<IPoolCallback>()) {
        out.push_back({dynamic_cast<engine::Component*>(c), c});
    }
}

// The object's callbacks and those of its active descendants, depth first.
void CollectTree(const engine::GameObject& object, std::vector<Callback>& out) {
    CollectOwn(object, out);
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) CollectTree(*child, out);
    }
}

// Collected first and called after, so a callback that changes the hierarchy does not disturb the walk; one
// whose component was destroyed by an earlier callback is skipped.
template <class Call>
void Tell(const std::vector<Callback>& callbacks, Call call) {
    for (const Callback& c : callbacks) {
        if (c.component) call(*c.callback);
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

    std::vector<Callback> tree;
    CollectTree(*go, tree);
    Tell(tree, [](IPoolCallback& c) { c.OnReturnToPool(); });
    std::vector<Callback> own;
    CollectOwn(*go, own);
    Tell(own, [](IPoolCallback& c) { c.OnPush(); });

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

    std::vector<Callback> tree;
    CollectTree(*object, tree);
    Tell(tree, [](IPoolCallback& c) { c.OnCreateFromPool(); });
    std::vector<Callback> own;
    CollectOwn(*object, own);
    Tell(own, [](IPoolCallback& c) { c.OnPop(); });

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
