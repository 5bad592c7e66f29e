/*
 * Signs the player in through static calls on the plug-in class and refreshes the profile
 * inherited from VxUserProfileGPGS. Authenticate passes a proxy to the plug-in; its answer reaches
 * OnAuthenticated, which updates the fields before telling the caller.
 */
#include "services/social/VxLocalUserGPGS.h"

#include <mutex>
#include <optional>

#include "engine/base/Exceptions.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/social/ProxyArgument.h"

using engine::android::AndroidJavaClass;

std::shared_ptr<VxLocalUserGPGS> VxLocalUserGPGS::Instance() {
    // Uses new because the private constructor is out of reach of std::make_shared.
    static const std::shared_ptr<VxLocalUserGPGS> instance(new VxLocalUserGPGS());
    return instance;
}

AndroidJavaClass VxLocalUserGPGS::classLocalUser() {
    static std::mutex mutex;
    static std::optional<AndroidJavaClass> handle;
    // Guards the first lookup against concurrent callers, as sign-in answers and status queries
    // can come from different threads.
    std::lock_guard lock(mutex);
    if (!handle) handle.emplace(ClassName);
    return *handle;
}

void VxLocalUserGPGS::Authenticate(std::function<void(bool)> callback) {
    // A raw this suffices because the static pointer in Instance holds the only object.
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [this, callback = std::move(callback)](bool success) { OnAuthenticated(success, callback); }, -1);
    classLocalUser().CallStatic("VxLocalUserGPGSAuthenticate", {Boxed(proxy)});
}

void VxLocalUserGPGS::OnAuthenticated(bool success, const std::function<void(bool)>& callback) {
    if (success) {
        std::string json = classLocalUser().CallStatic<std::string>("VxLocalUserGPGSGetCurrentPlayerJSON");
        if (!json.empty()) {
            if (auto profile = VxNativeUserProfile::FromJson(json)) CopyFields(*profile);
        }
    }
    // Comes last so that the callback already sees the new id and name; a failed sign-in skips the
    // profile and reports false.
    if (callback) callback(success);
}

void VxLocalUserGPGS::Authenticate(std::function<void(bool, std::string)>) {
    throw engine::NotImplementedException();
}

void VxLocalUserGPGS::LoadFriends(std::function<void(bool)>) {
    throw engine::NotImplementedException();
}

std::vector<std::shared_ptr<engine::social::IUserProfile>> VxLocalUserGPGS::friends() const {
    throw engine::NotImplementedException();
}

// Asks the plug-in on each call; no sign-in state is cached here.
bool VxLocalUserGPGS::authenticated() const {
    return classLocalUser().CallStatic<bool>("VxLocalUserGPGSIsAuthenticated");
}

bool VxLocalUserGPGS::underage() const {
    return classLocalUser().CallStatic<bool>("VxLocalUserGPGSIsUnderage");
}
