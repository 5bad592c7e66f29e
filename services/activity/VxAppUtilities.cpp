#include "services/activity/VxAppUtilities.h"

#include <atomic>

#include "engine/core/Application.h"
#include "services/activity/VxActivity.h"

namespace {

std::atomic<bool> memoryWarningInitialized = false;

// Never destroyed, as the visibility event: a plug-in thread may raise it while the process exits.
VxAnyThreadEvent<>& MemoryWarnings() {
    static auto& subscribers = *new VxAnyThreadEvent<>();
    return subscribers;
}

}  // namespace

std::uint64_t VxMemoryWarningManager::RegisterMemoryWarning(std::function<void()> callback) {
    memoryWarningInitialized = true;
    return MemoryWarnings().Subscribe(std::move(callback));
}

void VxMemoryWarningManager::UnregisterMemoryWarning(std::uint64_t id) {
    memoryWarningInitialized = true;
    MemoryWarnings().Unsubscribe(id);
}

void VxMemoryWarningManager::MemoryWarningCallback() {
    MemoryWarnings().Raise();
}

bool VxMemoryWarningManager::Initialized() {
    return memoryWarningInitialized;
}

void VxApplicationStateRegister::Initialize() {
    if (subscription != 0) return;
    // The destructor's removal waits for a change running on the plug-in's thread; the list is shared with
    // the handler as well, for a register that one of its own subscribers destroys during a change.
    std::weak_ptr<VxAnyThreadEvent<bool>> weak = shared;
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
