/*
 * Reads the player's profile from one JSON object, accepting it only when all six members can be
 * read, and gives it back as one line of text.
 */
#include "services/social/VxNativeUserProfile.h"

#include "services/social/PluginJson.h"

std::optional<VxNativeUserProfile> VxNativeUserProfile::FromJson(std::string_view text) {
    auto json = vx_json::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    VxNativeUserProfile profile;
    // Reading stops at the first failure, and the partly filled profile is then dropped.
    bool ok = vx_json::Read(*json, "id", profile.id) && vx_json::Read(*json, "name", profile.name) &&
              vx_json::Read(*json, "displayName", profile.displayName) &&
              vx_json::Read(*json, "title", profile.title) &&
              vx_json::Read(*json, "iconImageUri", profile.iconImageUri) &&
              vx_json::Read(*json, "hiResImageUri", profile.hiResImageUri);
    if (!ok) return std::nullopt;
    return profile;
}

std::string VxNativeUserProfile::ToString() const {
    // The two image labels end in Url, unlike the Uri of the JSON members.
    return "[VxNativeUserProfile] id = " + id + ", name = " + name + ", displayName = " + displayName +
           ", title = " + title + ", iconImageUrl = " + iconImageUri + ", hiResImageUrl = " + hiResImageUri;
}
