#include "services/activity/VxAppUtilities.h"

#include <atomic>

#include "engine/core/Application.h"
#include "services/activity/VxActivity.h"

namespace {

std::atomic<bool> memoryWarningInitialized = false;

VxSubscribers<>& MemoryWarnings() {
    static VxSubscribers<> subscribers;
    return subscribers;
}

}  // namespace

std::uint64_t VxMemoryWarningManager::RegisterMemoryWarning(std::function<void()> callback) {
    memoryWarningInitialized = true;
    return MemoryWarnings().Add(std::move(callback));
}

void VxMemoryWarningManager::UnregisterMemoryWarning(std::uint64_t id) {
    memoryWarningInitialized = true;
    MemoryWarnings().Remove(id);
}

void VxMemoryWarningManager::MemoryWarningCallback() {
    MemoryWarnings().Raise();
}

bool VxMemoryWarningManager::Initialized() {
    return memoryWarningInitialized;
}

void VxApplicationStateRegister::Initialize() {
    if (subscription != 0) return;
    // The subscriber list is shared with the handler, so a change on the plug-in's thread that races the
    // register's destruction still finds it alive.
    std::weak_ptr<VxSubscribers<bool>> weak = shared;
    subscription = VxActivity::AddChangeVisibleState([weak](bool isVisible) {
        if (auto subscribers = weak.lock()) subscribers->Raise(!isVisible);
    });
}

VxApplicationStateRegister::~VxApplicationStateRegister() {
    if (subscription != 0) VxActivity::RemoveChangeVisibleState(subscription);
}

bool VxApplicationVersionComparator::IsCurrentGameVersionLatest() {
    return !VxActivity::IsNeedUpdate();
}

void VxApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string&) {
    engine::Application::OpenURL(url);
}
