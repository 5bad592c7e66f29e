/*
 * Keeps the process's one active platform behind a mutex; Active hands out a shared pointer copy,
 * so a platform in use outlives a later SetActive.
 */
#include "engine/social/SocialPlatform.h"

#include <mutex>

namespace engine::social {
namespace {

std::mutex activeMutex;
std::shared_ptr<ISocialPlatform> active;

}  // namespace

std::shared_ptr<ISocialPlatform> Social::Active() {
    std::lock_guard lock(activeMutex);
    return active;
}

void Social::SetActive(std::shared_ptr<ISocialPlatform> platform) {
    std::lock_guard lock(activeMutex);
    active = std::move(platform);
}

}  // namespace engine::social
