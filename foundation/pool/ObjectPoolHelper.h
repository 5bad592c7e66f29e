#pragma once
// The two calls game code uses to recycle objects instead of creating and destroying them.

#include "engine/core/GameObject.h"
#include "foundation/pool/ObjectPool.h"

class ObjectPoolHelper {
public:
    // A copy of the template: taken from its pool (found through its pool info, or with autocreatepool made
    // by the pool manager), else a plain copy named like the template, for which preAction is not called.
    static engine::GameObject* Clone(engine::GameObject* t, bool autocreatepool = true,
                                     const ObjectPool::PreAction& preAction = {});
    // Gives a pooled object back to its pool; an object no pool made is destroyed.
    static void ReturnToPool(engine::GameObject* t);
};
