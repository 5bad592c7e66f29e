#pragma once
// Base of components of which one instance should exist, reachable from anywhere:
//
//   class Scheduler : public SingletonComponent<Scheduler> { ... };
//   Scheduler::Instance()->ScheduleMethod(...);     // the scene's, or one created under "AutoSingletons"
//   if (auto* s = Scheduler::InstanceIfExist()) …   // never creates one
//
// An instance registers itself in Awake and deregisters in OnDestroy (SingletonRegistry<T> keeps the books).
// A subclass that overrides Awake or OnDestroy calls the base's as well; one that answers false to
// IsSingletonObject takes no part in the bookkeeping.

#include "engine/core/Behaviour.h"
#include "foundation/singleton/ISingletonComponent.h"
#include "foundation/singleton/SingletonRegistry.h"

template <class T>
class SingletonComponent : public engine::Behaviour, public InternalSingleton::ISingletonComponent {
public:
    using Registry = InternalSingleton::SingletonRegistry<T>;

    // The instance, created on demand (none once the type's last instance was destroyed in this run).
    static T* Instance() { return Registry::GetSingleton(true); }
    // The instance if one exists; never creates one.
    static T* InstanceIfExist() { return Registry::GetSingleton(false); }
    // Whether a living instance is registered.
    static bool HasFoundInstance() { return Registry::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

    void Awake() override {
        if (IsSingletonObject()) Registry::InternalAwake(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (IsSingletonObject()) Registry::InternalDestroy();
    }
};
