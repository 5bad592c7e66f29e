#pragma once
// The signed-in player of this device (plug-in class com.vxkit.VxSocialGPGS.VxLocalUserGPGS), one shared
// instance. Authenticate signs in through the plug-in; on success the player's JSON is read on the
// plug-in's thread and, when it is a readable profile, its id and display name replace the previous ones
// (an empty or unreadable profile keeps them and still reports true). The caller's callback, if any, gets
// the result on the plug-in's thread.
//
// Friends, the (bool, string) sign-in and LoadFriends are not offered: NotImplementedException.

#include <memory>

#include "engine/platform/android/AndroidJavaClass.h"
#include "services/social/VxUserProfileGPGS.h"

class VxLocalUserGPGS : public VxUserProfileGPGS, public engine::social::ILocalUser {
public:
    static constexpr std::string_view ClassName = "com.vxkit.VxSocialGPGS.VxLocalUserGPGS";

    static std::shared_ptr<VxLocalUserGPGS> Instance();

    void Authenticate(std::function<void(bool)> callback) override;
    void Authenticate(std::function<void(bool, std::string)> callback) override;
    void LoadFriends(std::function<void(bool)> callback) override;
    std::vector<std::shared_ptr<engine::social::IUserProfile>> friends() const override;
    bool authenticated() const override;
    bool underage() const override;

    /// The handle of the plug-in class, looked up once.
    static engine::android::AndroidJavaClass classLocalUser();

private:
    VxLocalUserGPGS() = default;
    void OnAuthenticated(bool success, const std::function<void(bool)>& callback);
};
