#pragma once
// The bookkeeping of one singleton component type T: which instance is registered, how many instances were
// created minus destroyed, and whether the type is done for this run.
//
// The first instance created registers; later ones log a warning and stay alive unregistered. When the count
// falls back to zero the type is marked destroyed and nothing is created on demand any more, so a singleton
// that went away with its scene is not silently brought back by a late caller. The instance is held by a
// checked handle: a destroyed instance is never handed out. The state is reset when a runtime starts and
// ends, so every run of the engine starts with no instance. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RuntimeResets.h"
#include "engine/core/TypeName.h"
#include "foundation/debug/CustomDebug.h"
#include "foundation/singleton/AutoSingletonsRoot.h"

namespace InternalSingleton {

template <class T>
class SingletonRegistry {
public:
    // The name of the persistent root object of instances created on demand.
    static constexpr std::string_view autocreateRooName = "AutoSingletons";

    static constexpr engine::TypeId TypeT() { return engine::TypeIdOf<T>(); }

    // The registered instance if it still exists; otherwise, with autoCreate (and unless the type is done),
    // a new object named after T under the "AutoSingletons" root; otherwise none.
    static T* GetSingleton(bool autoCreate) {
        State& s = Get();
        if (T* found = s.instanceT.Get()) return found;
        T* result = nullptr;
        if (autoCreate && !s.destroySingletonCalled) {
            const std::string name(engine::TypeName<T>());
            engine::GameObject* object = engine::GameObject::Create(name);
            object->template AddComponent<T>();
            object->GetTransform()->SetParent(AutocreateRoot());
            CustomDebug::LogWarning("Create singleton : " + name);
            result = object->template GetComponent<T>();
            if (!result) CustomDebug::LogError("Auto created object does not have component " + name);
        }
        s.instanceT = result;
        return result;
    }

    // Whether a living instance is registered.
    static bool HasFoundInstance() { return Get().instanceT.Get() != nullptr; }

    // Called when an instance is created: the first one registers, a duplicate only warns.
    static void InternalAwake(T* instance) {
        State& s = Get();
        ++s.globalInstanceCount;
        if (s.globalInstanceCount > 1) {
            CustomDebug::LogWarning("More than one awake of SingletonComponent " +
                                    std::string(engine::TypeName<T>()));
            return;
        }
        s.instanceT = instance;
    }

    // Called when an instance is destroyed; the last one marks the type done for this run.
    static void InternalDestroy() {
        State& s = Get();
        if (s.globalInstanceCount <= 0) {
            CustomDebug::LogWarning("More than one destroy of SingletonComponent " +
                                    std::string(engine::TypeName<T>()));
            return;
        }
        if (--s.globalInstanceCount != 0) return;
        s.destroySingletonCalled = true;
        s.instanceT.Reset();
    }

    // The shared "AutoSingletons" root, found or created (persistent) on first need.
    static engine::Transform* AutocreateRoot() {
        State& s = Get();
        if (!s.autoCreateRoot) s.autoCreateRoot = FindOrCreateAutoRoot(autocreateRooName);
        return s.autoCreateRoot.Get();
    }

    static std::int32_t GlobalInstanceCount() { return Get().globalInstanceCount; }
    static bool DestroySingletonCalled() { return Get().destroySingletonCalled; }

private:
    struct State {
        engine::Ref<T> instanceT;
        std::int32_t globalInstanceCount = 0;
        bool destroySingletonCalled = false;
        engine::Ref<engine::Transform> autoCreateRoot;
    };

    static State& Get() {
        static State state;
        // Registered on first use: until then there is nothing to reset.
        static const engine::RuntimeResetHook reset(
            "SingletonRegistry<" + std::string(engine::FullTypeName<T>()) + ">", [] { state = State{}; });
        return state;
    }
};

}  // namespace InternalSingleton
