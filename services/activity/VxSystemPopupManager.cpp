/*
 * Keeps the popup state for the whole process behind one mutex: the localisation manager and the
 * callbacks waiting for a press. CheckCallback trades a callback for a name, and
 * PopUpManagerCallback later trades that name back for a single run. The show and hide calls only
 * check that Initialize has happened.
 */
#include "services/activity/VxSystemPopupManager.h"

#include <mutex>

#include "engine/base/Exceptions.h"
#include "engine/base/Guid.h"

namespace {

struct State {
    std::mutex mutex;
    bool initialized = false;
    ILocalizationManager* localizationManager = nullptr;
    std::map<std::string, std::function<void()>> sendersCallback;
};

State& S() {
    static State state;
    return state;
}

void RequireInitialized() {
    // The mutex is not recursive, so a caller must not already hold it.
    std::lock_guard lock(S().mutex);
    if (!S().initialized) {
        throw engine::InvalidOperationException(std::string(VxSystemPopupManager::NoLocalizationManagerText));
    }
}

}  // namespace

void VxSystemPopupManager::Initialize(ILocalizationManager* manager) {
    std::lock_guard lock(S().mutex);
    // The flag, not the pointer, marks initialisation: a null manager also counts, and CheckText
    // then returns its input unchanged.
    if (S().initialized) return;
    S().localizationManager = manager;
    S().initialized = true;
}

void VxSystemPopupManager::ShowPopupWithoutButtons(const std::string&, const std::string&) {
    RequireInitialized();
}

void VxSystemPopupManager::HidePopupWithoutButtons() {
    RequireInitialized();
}

void VxSystemPopupManager::ShowPopUp(const std::string&, const std::string&, const std::string&,
                                     std::function<void()>) {
    RequireInitialized();
}

// Both callbacks are dropped here, neither stored nor run.
void VxSystemPopupManager::ShowPopUpWithTwoButtons(const std::string&, const std::string&, const std::string&,
                                                   const std::string&, std::function<void()>,
                                                   std::function<void()>, bool) {
    RequireInitialized();
}

std::string VxSystemPopupManager::CheckText(const std::string& value) {
    if (value.empty()) return "";
    ILocalizationManager* manager = nullptr;
    {
        std::lock_guard lock(S().mutex);
        // Only the pointer is copied under the lock, so the manager's own code runs unlocked and
        // may call back into this class.
        manager = S().localizationManager;
    }
    return manager ? manager->LocalizedStringOrSource(value) : value;
}

std::string VxSystemPopupManager::CheckCallback(std::function<void()> callback) {
    if (!callback) return "";
    std::string name = engine::Guid::NewGuid().ToString();
    std::lock_guard lock(S().mutex);
    // An entry whose press is never reported stays in the map until ResetForTests.
    S().sendersCallback[name] = std::move(callback);
    return name;
}

void VxSystemPopupManager::PopUpManagerCallback(const std::string& callbackName) {
    if (callbackName.empty()) return;
    std::function<void()> callback;
    {
        std::lock_guard lock(S().mutex);
        auto found = S().sendersCallback.find(callbackName);
        if (found == S().sendersCallback.end()) return;
        // Taken out and erased under one lock, so a name reported twice runs its callback once.
        callback = std::move(found->second);
        S().sendersCallback.erase(found);
    }
    // Runs after the lock is released, so the callback may itself register another one without
    // deadlock. It cannot be empty, because CheckCallback stores no empty function.
    callback();
}

void VxSystemPopupManager::ResetForTests() {
    std::lock_guard lock(S().mutex);
    S().initialized = false;
    S().localizationManager = nullptr;
    S().sendersCallback.clear();
}
