#pragma once
// The player as the plug-in describes them ("VxLocalUserGPGSGetCurrentPlayerJSON"): one JSON object with
// these members, all strings.

#include <optional>
#include <string>
#include <string_view>

struct VxNativeUserProfile {
    std::string id;
    std::string name;
    std::string displayName;
    std::string title;
    std::string iconImageUri;
    std::string hiResImageUri;

    /// The record from the plug-in's text; nullopt when it is not such an object (never throws).
    static std::optional<VxNativeUserProfile> FromJson(std::string_view text);
    std::string ToString() const;
};
