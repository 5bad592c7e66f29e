#pragma once
// Base of settings data assets of which one instance is used, reachable from anywhere:
//
//   class VxVibrationSettings : public ScriptableSingleton<VxVibrationSettings> { ... };
//   VxVibrationSettings::Instance()->enabled
//
// The instance is the built-in resource named after the type's short name (a JSON data asset when the type
// lists its fields), loaded on first use. When there is none, a default-valued instance is used for the rest
// of the run and one warning says so. DoesInstanceExist answers whether the asset was found; it never
// creates anything and a default instance does not count. The cache is reset when a runtime starts and ends.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RuntimeResets.h"
#include "engine/core/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "foundation/debug/CustomDebug.h"

template <class T>
class ScriptableSingleton : public engine::ScriptableObject {
public:
    // The asset, or (after one warning) a default-valued instance.
    static std::shared_ptr<T> Instance() {
        State& s = Get();
        TryLoad(s);
        if (!s.cachedInstance) {
            CustomDebug::LogWarning("No instance of " + std::string(FileName()) +
                                    " found, using default values");
            s.cachedInstance = std::make_shared<T>();
        }
        return s.cachedInstance;
    }

    // Whether the asset can be found. Logs nothing and creates nothing.
    static bool DoesInstanceExist() {
        State& s = Get();
        TryLoad(s);
        return s.cachedInstance && s.found;
    }

protected:
    // The short name of T: the asset's resource path.
    static constexpr std::string_view FileName() { return engine::TypeName<T>(); }

private:
    struct State {
        std::shared_ptr<T> cachedInstance;
        bool found = false;  // cachedInstance is the asset, not a default
    };

    static State& Get() {
        static State state;
        // Registered on first use: until then there is nothing to reset.
        static const engine::RuntimeResetHook reset(
            "ScriptableSingleton<" + std::string(engine::FullTypeName<T>()) + ">", [] { state = State{}; });
        return state;
    }

    static void TryLoad(State& s) {
        if (s.cachedInstance && s.cachedInstance->IsAlive()) return;
        s.cachedInstance = engine::Resources::Load<T>(FileName());
        s.found = s.cachedInstance != nullptr;
    }
};
