#pragma once
// Carried by every object a pool made: which pool it belongs to and whether it is parked there now.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ObjectPool;

class PoolableObjectInfo : public engine::Component {
public:
    // The owning pool, or none.
    engine::Ref<ObjectPool> poolReference;
    // True while the object is parked (inactive, on its pool's stack).
    bool inPool = false;

    // The object's transform, looked up once.
    engine::Transform* CachedTransform();

    // Gives the object back to its pool; does nothing when it has no pool or is already parked.
    void ReturnToPool();
    // The pool, asking the pool manager for one when there is none yet.
    ObjectPool* GetPool();
    // Fills poolReference from the pool manager when it is empty.
    void CheckPool();

private:
    engine::Ref<engine::Transform> cachedTransform;
};
