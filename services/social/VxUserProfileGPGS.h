#pragma once
// A Play Games player: the id and the display name the plug-in gave. The fields may be written on the
// plug-in's thread (sign-in) while the frame loop reads them, so every access takes the profile's lock and
// readers get copies.

#include <mutex>
#include <string>

#include "engine/social/UserProfile.h"
#include "services/social/VxNativeUserProfile.h"

class VxUserProfileGPGS : public virtual engine::social::IUserProfile {
public:
    VxUserProfileGPGS() = default;
    explicit VxUserProfileGPGS(const VxNativeUserProfile& nativeUserProfile);

    std::string id() const override;
    std::string userName() const override;
    bool isFriend() const override { return false; }
    engine::social::UserState state() const override { return engine::social::UserState::Online; }
    std::shared_ptr<engine::Texture2D> image() const override { return nullptr; }

    /// Takes id from `id` and userName from `displayName`, nothing else.
    void CopyFields(const VxNativeUserProfile& nativeUserProfile);

private:
    mutable std::mutex mutex;
    std::string _id;
    std::string _userName;
};
