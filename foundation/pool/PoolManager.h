#pragma once
// The scene-wide keeper of object pools, one per template: pools found among its own object's descendants
// when it is created, and pools it makes on demand (extending, named "<template>Pool", under itself).
// Registry entries whose pool was destroyed are dropped when met.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/pool/ObjectPool.h"
#include "foundation/singleton/SingletonComponent.h"

class PoolManager : public SingletonComponent<PoolManager> {
public:
    static constexpr std::string_view kObjectName = "PoolManager";
    static constexpr std::string_view kPoolObjectsRootName = "PoolObjectsRoot";

    std::vector<engine::Ref<ObjectPool>> pools;
    std::unordered_map<std::int64_t, engine::Ref<ObjectPool>> poolMap;

    // The registered manager, or a new one on a new scene object named "PoolManager".
    static PoolManager* Instance();

    // Registers the single instance, then collects the pools under its object.
    void Awake() override;

    // The pool registered for the template, or none.
    ObjectPool* FindPool(const engine::GameObject* templateObject);
    // The template's pool, made (extending) when there is none.
    ObjectPool* PoolForObject(engine::GameObject* templateObject);
    // Forgets the pool (the pool itself is not destroyed).
    void RemoveObjectPool(ObjectPool* pool);
    // The object under which objects of pools without a Parent are parked, created on first use.
    engine::Transform* PoolObjectsRoot();

private:
    void Register(ObjectPool& pool, const engine::GameObject& templateObject);

    engine::Ref<engine::Transform> poolObjectsRoot;
};
