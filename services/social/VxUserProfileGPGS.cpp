/*
 * Copies a plug-in player record into the profile, replacing id and name under one hold of the
 * lock, so neither getter can read a half-written string.
 */
#include "services/social/VxUserProfileGPGS.h"

VxUserProfileGPGS::VxUserProfileGPGS(const VxNativeUserProfile& nativeUserProfile) {
    CopyFields(nativeUserProfile);
}

std::string VxUserProfileGPGS::id() const {
    std::lock_guard lock(mutex);
    return _id;
}

std::string VxUserProfileGPGS::userName() const {
    std::lock_guard lock(mutex);
    return _userName;
}

void VxUserProfileGPGS::CopyFields(const VxNativeUserProfile& nativeUserProfile) {
    std::lock_guard lock(mutex);
    _id = nativeUserProfile.id;
    _userName = nativeUserProfile.displayName;
}
