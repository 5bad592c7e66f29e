/*
 * Hands out copies through a pool where one can serve and falls back to plain instantiation;
 * giving back mirrors this, with destruction as the fallback.
 */
#include "foundation/pool/ObjectPoolHelper.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "foundation/pool/PoolManager.h"
#include "foundation/pool/PoolableObjectInfo.h"

engine::GameObject* ObjectPoolHelper::Clone(engine::GameObject* t, bool autocreatepool,
                                            const ObjectPool::PreAction& preAction) {
    if (!t) throw engine::ArgumentNullException("t");
    engine::GameObject* result = nullptr;
    if (engine::Application::IsPlaying() && engine::Runtime::CurrentOrNull()) {
        ObjectPool* pool = nullptr;
        // Existing pool info wins over autocreatepool, and GetPool may itself have a pool made,
        // even when autocreatepool is false.
        if (auto* info = t->GetComponent<PoolableObjectInfo>()) {
            pool = info->GetPool();
        } else if (autocreatepool) {
            pool = PoolManager::Instance()->PoolForObject(t);
        }
        if (pool) result = pool->Pop(preAction);
    }
    // Reached without a pool, or when Pop found the pool empty and not extending.
    if (!result) {
        result = engine::Instantiate(*t);
        result->SetName(t->Name());
    }
    return result;
}

void ObjectPoolHelper::ReturnToPool(engine::GameObject* t) {
    if (!t) return;
    if (auto* info = t->GetComponent<PoolableObjectInfo>()) {
        info->ReturnToPool();
    } else {
        engine::Destroy(t);
    }
}
