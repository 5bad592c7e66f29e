/*
 * Keeps a setter in each source and, under a mutex, a process-wide copy of the newest one.
 */
#include "services/networking/Reachability.h"

#include <mutex>

namespace Modules::Networking {
namespace {

std::mutex lastSetterMutex;
Reachability::Setter lastSetter;

}  // namespace

Reachability::Reachability(Setter setter) : networkStatusSetter(std::move(setter)) {
    std::lock_guard lock(lastSetterMutex);
    lastSetter = networkStatusSetter;
}

Reachability::Setter Reachability::NetworkStatusSetter() {
    // The copy is made under the lock, but the caller invokes it after release.
    std::lock_guard lock(lastSetterMutex);
    return lastSetter;
}

}  // namespace Modules::Networking
