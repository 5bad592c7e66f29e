/*
 * Links an object to its pool, resolving a missing link on demand through the pool manager.
 */
#include "foundation/pool/PoolableObjectInfo.h"

#include "engine/core/GameObject.h"
#include "foundation/pool/ObjectPool.h"
#include "foundation/pool/PoolManager.h"

engine::Transform* PoolableObjectInfo::CachedTransform() {
    if (!cachedTransform) cachedTransform = GetTransform();
    return cachedTransform.Get();
}

void PoolableObjectInfo::ReturnToPool() {
    ObjectPool* pool = poolReference.Get();
    // Push sets inPool, so a second give-back stops here.
    if (!pool || inPool) return;
    pool->Push(GetGameObject());
}

ObjectPool* PoolableObjectInfo::GetPool() {
    CheckPool();
    return poolReference.Get();
}

void PoolableObjectInfo::CheckPool() {
    if (poolReference) return;
    // With no pool known, the object itself becomes the template of the pool.
    poolReference = PoolManager::Instance()->PoolForObject(GetGameObject());
}
