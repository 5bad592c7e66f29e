/*
 * Keeps a registry from template to pool, filled by Awake from the pools below the manager and
 * extended by PoolForObject on demand. Pools are held by handles in both a list and a map keyed by
 * the template's instance ID, so additions and removals must touch both. Lookups go through
 * FindPool, which clears out dead entries as it meets them.
 */
#include "foundation/pool/PoolManager.h"

#include <string>

#include "foundation/debug/CustomDebug.h"

PoolManager* PoolManager::Instance() {
    if (PoolManager* found = InstanceIfExist()) return found;
    engine::GameObject* object = engine::GameObject::Create(std::string(kObjectName));
    return object->AddComponent<PoolManager>();
}

void PoolManager::Awake() {
    SingletonComponent<PoolManager>::Awake();
    for (ObjectPool* pool : GetGameObject()->GetComponentsInChildren<ObjectPool>(true)) {
        engine::GameObject* templateObject = pool->template_.Get();
        if (!templateObject) {
            CustomDebug::LogError(ObjectPool::NoTemplateMessage(pool->Name()));
            continue;
        }
        // The first pool met for a template keeps it; a later one is logged and stays
        // unregistered.
        if (FindPool(templateObject)) {
            CustomDebug::LogError("Duplicate : " + templateObject->Name());
            continue;
        }
        Register(*pool, *templateObject);
    }
}

ObjectPool* PoolManager::FindPool(const engine::GameObject* templateObject) {
    if (!templateObject) return nullptr;
    auto it = poolMap.find(templateObject->GetInstanceID());
    if (it == poolMap.end()) return nullptr;
    if (ObjectPool* pool = it->second.Get()) return pool;
    // The pool was destroyed, so its entry goes from the map and the list; PoolForObject can then
    // register a replacement under the same ID.
    poolMap.erase(it);
    std::erase_if(pools, [](const engine::Ref<ObjectPool>& p) { return !p; });
    return nullptr;
}

ObjectPool* PoolManager::PoolForObject(engine::GameObject* templateObject) {
    if (!templateObject) throw engine::ArgumentNullException("template");
    if (ObjectPool* found = FindPool(templateObject)) return found;
    engine::GameObject* object = engine::GameObject::Create(templateObject->Name() + "Pool");
    object->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    object->GetTransform()->SetParent(GetTransform());
    auto* pool = object->AddComponent<ObjectPool>();
    pool->template_ = templateObject;
    // This pool keeps a preInstantiateCount of 0, so without extending its first Pop would find
    // nothing to hand out.
    pool->autoExtend = true;
    Register(*pool, *templateObject);
    return pool;
}

void PoolManager::RemoveObjectPool(ObjectPool* pool) {
    if (!pool) return;
    std::erase_if(pools, [pool](const engine::Ref<ObjectPool>& p) { return !p || p.Get() == pool; });
    std::erase_if(poolMap, [pool](const auto& entry) { return !entry.second || entry.second.Get() == pool; });
}

engine::Transform* PoolManager::PoolObjectsRoot() {
    // The handle also tests empty after the root was destroyed, so a new root is made then.
    if (!poolObjectsRoot) {
        poolObjectsRoot = engine::GameObject::Create(std::string(kPoolObjectsRootName))->GetTransform();
    }
    return poolObjectsRoot.Get();
}

void PoolManager::Register(ObjectPool& pool, const engine::GameObject& templateObject) {
    pools.emplace_back(&pool);
    poolMap[templateObject.GetInstanceID()] = &pool;
}
