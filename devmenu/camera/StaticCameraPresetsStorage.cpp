/*
 * Hands out one shared preset storage, loaded from resources on first use and kept until the
 * runtime reset hook drops it.
 */
#include "devmenu/camera/StaticCameraPresetsStorage.h"

#include "engine/core/RuntimeResets.h"
#include "engine/resources/Resources.h"

namespace DevMenu {

namespace {

std::shared_ptr<StaticCameraPresetsStorage>& Cached() {
    static std::shared_ptr<StaticCameraPresetsStorage> cachedInstance;
    static const engine::RuntimeResetHook reset("StaticCameraPresetsStorage", [] { cachedInstance.reset(); });
    return cachedInstance;
}

}  // namespace

std::shared_ptr<StaticCameraPresetsStorage> StaticCameraPresetsStorage::Instance() {
    auto& cached = Cached();
    if (cached && cached->IsAlive()) return cached;
    cached = engine::Resources::LoadExact<StaticCameraPresetsStorage>(kResourcePath);
    // An empty storage stands in when the resource does not load, and is cached so later calls
    // share it.
    if (!cached) cached = std::make_shared<StaticCameraPresetsStorage>();
    return cached;
}

}  // namespace DevMenu
